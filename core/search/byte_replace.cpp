/*
 * Finds a text in CP1251 or UTF-8 bytes regardless of letter case, and replaces it in a buffer
 * that can be fed from a stream. A constructed search holds a character matcher and, where both
 * forms of its letters are as long as in the sought text, a byte pair that lets Scan skip ahead
 * quickly. The count of matched characters passes from one Scan to the next, so an occurrence may
 * straddle two pieces of text. In the buffer, Find locates an occurrence, Select marks it and
 * Paste replaces it; positions count characters from the start of the whole text, byte offsets
 * only from what is still held.
 */
#include "core/search/byte_replace.h"

#include <algorithm>
#include <cstring>

#include "core/text/case_fold.h"
#include "core/text/utf8.h"

namespace slovokrut {
namespace {

// Length of the well-formed character whose lead is `b`.
inline std::size_t SequenceLength(unsigned char b) {
  // Meaningful for a lead byte only: 0x41 gives 1, 0xD0 gives 2, 0xE2 gives 3 and 0xF0 gives 4.
  return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// The character of the well-formed sequence at `p`, whose length is `length`.
inline char32_t CharacterAt(const unsigned char* p, std::size_t length) {
  switch (length) {
    case 1:
      return p[0];
    case 2:
      // For D0 96 the lead leaves 0x10, shifted to 0x400, and the second byte adds 0x16, which
      // makes U+0416.
      return (char32_t{p[0]} & 0x1F) << 6 | (p[1] & 0x3F);
    case 3:
      return (char32_t{p[0]} & 0x0F) << 12 | char32_t{p[1] & 0x3Fu} << 6 | (p[2] & 0x3F);
    default:
      return (char32_t{p[0]} & 0x07) << 18 | char32_t{p[1] & 0x3Fu} << 12 |
             char32_t{p[2] & 0x3Fu} << 6 | (p[3] & 0x3F);
  }
}

// Gives the UTF-8 matcher an empty text when the bytes are CP1251; Cp1251Needle does the reverse,
// so only the matcher that Step will use gets the sought text.
std::u32string Characters(std::string_view needle, TextBytes bytes) {
  return bytes == TextBytes::Utf8 ? DecodeUtf8(needle) : std::u32string();
}

std::string_view Cp1251Needle(std::string_view needle, TextBytes bytes) {
  return bytes == TextBytes::Cp1251 ? needle : std::string_view();
}

}  // namespace

CaseBlindBytes::CaseBlindBytes(std::string_view needle, TextBytes bytes)
    : bytes_(bytes), cp1251_(Cp1251Needle(needle, bytes)), utf8_(Characters(needle, bytes)) {
  // prefixBytes_[k] is the byte length of the first k characters, so it has one entry more than
  // forms_ and starts with 0.
  prefixBytes_.push_back(0);
  paired_ = true;
  const auto add = [&](std::string_view small, std::string_view capital, std::size_t length) {
    Forms forms;
    forms.offset = prefixBytes_.back();
    forms.length = length;
    // One character whose small or capital form takes a different number of bytes than it has in
    // the sought text turns pairing off for the whole search, since fixed offsets would no longer
    // hold.
    paired_ = paired_ && small.size() == length && capital.size() == length;
    std::memcpy(forms.small.data(), small.data(), std::min<std::size_t>(small.size(), 4));
    std::memcpy(forms.capital.data(), capital.data(), std::min<std::size_t>(capital.size(), 4));
    forms_.push_back(forms);
    prefixBytes_.push_back(forms.offset + length);
  };
  if (bytes == TextBytes::Cp1251) {
    for (const char b : needle) {
      const CaseForms forms = FormsFoldingTo(FoldCase(static_cast<unsigned char>(b)));
      paired_ = paired_ && forms.count <= 2;
      const char small = static_cast<char>(forms.forms[0]);
      // The comparison serves as an index: 1 picks the second form where there is one, 0 repeats
      // the only form, so a character without case has equal small and capital bytes.
      const char capital = static_cast<char>(forms.forms[forms.count > 1]);
      add(std::string_view(&small, 1), std::string_view(&capital, 1), 1);
    }
  } else {
    for (std::size_t at = 0; at < needle.size();) {
      char32_t c = 0;
      // At least one byte is consumed even if decoding reports a length of 0, otherwise the loop
      // would never end.
      const std::size_t length = std::max<std::size_t>(DecodeUtf8Sequence(needle.substr(at), c), 1);
      const CaseForms forms = FormsFoldingTo(FoldCase(c));
      paired_ = paired_ && forms.count >= 1 && forms.count <= 2;
      char small[4];
      char capital[4];
      const std::size_t smallLength = EncodeUtf8(forms.forms[0], small);
      const std::size_t capitalLength = EncodeUtf8(forms.forms[forms.count > 1], capital);
      add(std::string_view(small, smallLength), std::string_view(capital, capitalLength), length);
      at += length;
    }
  }
  // pair_ stays unfilled on this way out, so code that uses it must first know that the search is
  // paired.
  if (!paired_ || forms_.empty()) {
    paired_ = false;
    return;
  }
  // The last byte of the first character, a continuation or ASCII, tells the letters apart
  // where the lead that all Russian letters share cannot, and the last byte of the text is
  // as far from it as can be.
  const Forms& head = forms_.front();
  pair_.span = Length();
  pair_.secondAt = Length() - 1;
  // Two Russian letters in UTF-8 take 4 bytes, giving offsets 1 and 3. A single such letter has
  // its last byte at 1 already, so the first offset falls back to 0; a one-byte text uses offset 0
  // for both.
  pair_.firstAt = head.length - 1 < pair_.secondAt ? head.length - 1 : 0;
  const Forms& tail = forms_.back();
  const std::size_t inTail = pair_.secondAt - tail.offset;
  pair_.first[0] = head.small[pair_.firstAt];
  pair_.first[1] = head.capital[pair_.firstAt];
  pair_.second[0] = tail.small[inTail];
  pair_.second[1] = tail.capital[inTail];
}

// Reads one whole character, moves `p` past it and returns the new count of matched characters.
// The UTF-8 branch does not check for the end of the text, so a piece must not stop inside a
// character.
std::size_t CaseBlindBytes::Step(std::size_t matched, const char*& p) const {
  if (bytes_ == TextBytes::Cp1251) return cp1251_.Next(matched, FoldCase(*p++));
  const auto* u = reinterpret_cast<const unsigned char*>(p);
  const std::size_t length = SequenceLength(*u);
  p += length;
  return utf8_.Next(matched, FoldCase(CharacterAt(u, length)));
}

// Compares each character as a whole with its small and its capital form, so the case may vary
// from letter to letter but the bytes of two forms never mix within one. The caller must have
// Length() bytes readable at `p`.
bool CaseBlindBytes::OccursAt(const unsigned char* p) const {
  for (const Forms& forms : forms_) {
    const unsigned char* at = p + forms.offset;
    bool small = true;
    bool capital = true;
    for (std::size_t i = 0; i < forms.length; ++i) {
      small = small && at[i] == forms.small[i];
      capital = capital && at[i] == forms.capital[i];
    }
    if (!small && !capital) return false;
  }
  return true;
}

// Stops right after the character that completes a match, with `matched` equal to size();
// otherwise returns `last` and leaves in `matched` the count to carry into the next piece.
const char* CaseBlindBytes::ScanByCharacter(const char* first, const char* last,
                                            std::size_t& matched) const {
  const std::size_t size = this->size();
  if (size == 0) return last;
  std::size_t k = matched;
  while (first != last) {
    k = Step(k, first);
    if (k == size) break;
  }
  matched = k;
  return first;
}

const char* CaseBlindBytes::Scan(const char* first, const char* last, std::size_t& matched) const {
  const std::size_t size = this->size();
  if (size == 0) return last;
  if (!paired_) return ScanByCharacter(first, last, matched);
  std::size_t k = matched;
  // A match in progress that began before `first` is followed a character at a time until
  // it fails or is seen to begin at or after `first`.
  for (std::size_t read = 0; k != 0 && (k == size || k > read) && first != last; ++read) {
    k = Step(k, first);
    if (k == size) {
      matched = k;
      return first;
    }
  }
  if (first == last) {
    matched = k;
    return first;
  }
  // No occurrence begins before the match in progress, and the next one the matcher would
  // complete is the leftmost from there: every occurrence is as long.
  const char* const from = first - prefixBytes_[k];
  for (const char* p = from;;) {
    const std::size_t left = static_cast<std::size_t>(last - p);
    const std::size_t at = FindBytePair(std::string_view(p, left), pair_);
    if (at == left) break;
    p += at;
    if (OccursAt(reinterpret_cast<const unsigned char*>(p))) {
      matched = size;
      return p + Length();
    }
    // The pair matched but the full check failed; moving on by one byte keeps overlapping
    // candidates.
    ++p;
  }
  // None ends by `last`: what is matched there began less than the sought text's length
  // before it, at a character's start.
  const char* tail = last - std::min(static_cast<std::size_t>(last - from), prefixBytes_[size - 1]);
  if (bytes_ == TextBytes::Utf8) {
    // Other characters may be of other widths, so the computed place can fall inside one; Step
    // needs a lead byte. The test against `last` comes before the read, which would otherwise go
    // past the piece.
    while (tail > from && tail < last && IsUtf8Continuation(static_cast<unsigned char>(*tail))) {
      --tail;
    }
  }
  matched = 0;
  return ScanByCharacter(tail, last, matched);
}

std::ptrdiff_t CaseBlindBytes::Find(std::string_view text) const {
  if (size() == 0) return kNotFound;
  std::size_t matched = 0;
  const char* past = Scan(text.data(), text.data() + text.size(), matched);
  // `matched` tells a match ending exactly at the end of the text from no match, as Scan returns
  // the same pointer for both.
  if (matched != size()) return kNotFound;
  return past - text.data() - static_cast<std::ptrdiff_t>(Length());
}

// Needs a paired search, because candidates come from pair_. Places that fail the full check are
// dropped, so the result can be smaller than the number of candidates; `next` and the kept starts
// are offsets in `text`, not in the part after `from`.
std::size_t CaseBlindBytes::Occurrences(std::string_view text, std::size_t from,
                                        std::size_t* starts, std::size_t room,
                                        std::size_t& next) const {
  const std::size_t count = FindBytePairs(text.substr(from), pair_, starts, room, next);
  next += from;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + from;
  std::size_t kept = 0;
  if (Length() == 1) {
    // The pair is the one byte in either form: every place is an occurrence.
    for (std::size_t i = 0; i < count; ++i) starts[i] += from;
    return count;
  }
  if (forms_.size() == 1 && Length() == 2) {
    // A letter of two bytes, the commonest short text, checked here without the loop over
    // characters: the pair also holds where one form's first byte stands before the other's
    // second.
    const Forms& letter = forms_.front();
    for (std::size_t i = 0; i < count; ++i) {
      const unsigned char* at = p + starts[i];
      const bool small = at[0] == letter.small[0] && at[1] == letter.small[1];
      const bool capital = at[0] == letter.capital[0] && at[1] == letter.capital[1];
      // Writes the place without a branch and advances only if it holds; a rejected one is
      // overwritten by the next. Since kept <= i, no unread entry is lost.
      starts[kept] = from + starts[i];
      kept += small || capital;
    }
    return kept;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (OccursAt(p + starts[i])) starts[kept++] = from + starts[i];
  }
  return kept;
}

// The count reads the member replacement_, not the moved-from parameter, so replacement_ has to be
// declared before replacementChars_.
ByteReplaceBuffer::ByteReplaceBuffer(const CaseBlindBytes& search, std::string replacement)
    : search_(search),
      replacement_(std::move(replacement)),
      replacementChars_(search.bytes() == TextBytes::Utf8 ? CountUtf8Characters(replacement_)
                                                          : replacement_.size()) {}

// Starts afresh with the place at the beginning and an empty selection at the end. The text is
// assigned first because Chars counts in text_.
void ByteReplaceBuffer::Hold(std::string_view text) {
  text_.Assign(text);
  base_ = 0;
  chars_ = Chars(0, text.size());
  sourceChars_ = chars_;
  placeChar_ = 0;
  placeByte_ = 0;
  selectionStart_ = chars_;
  selectionLength_ = 0;
  selectionByte_ = text.size();
  selectionBytes_ = 0;
}

void ByteReplaceBuffer::Load(std::string_view text) {
  stream_ = nullptr;
  ended_ = true;
  Hold(text);
}

// `keep` is in bytes: how much ReadOn leaves before the match in progress. The stream is kept by
// pointer and must outlive the searches that read from it.
void ByteReplaceBuffer::Stream(std::string_view start, ReplaceSource& stream, std::size_t keep,
                               std::size_t heldLimit) {
  Hold(start);
  stream_ = &stream;
  ended_ = false;
  keep_ = keep;
  heldLimit_ = heldLimit;
}

std::size_t ByteReplaceBuffer::Chars(std::size_t from, std::size_t to) const {
  if (search_.bytes() == TextBytes::Cp1251) return to - from;
  const auto [before, after] = text_.Pieces(from, to - from);
  return CountUtf8Characters(before) + CountUtf8Characters(after);
}

// placeChar_ and placeByte_ name the same spot, one in the whole text, the other in the held
// bytes. UTF-8 positions are reached by walking from that spot, so nearby requests are cheap;
// CP1251 needs only a subtraction. Positions outside the held text are clamped to its ends.
std::size_t ByteReplaceBuffer::ByteAt(std::size_t position) {
  position = std::clamp(position, base_, base_ + chars_);
  if (search_.bytes() == TextBytes::Cp1251) {
    placeChar_ = position;
    placeByte_ = position - base_;
    return placeByte_;
  }
  while (placeChar_ < position) {
    placeByte_ += SequenceLength(static_cast<unsigned char>(text_[placeByte_]));
    ++placeChar_;
  }
  while (placeChar_ > position) {
    do {
      --placeByte_;
    } while (IsUtf8Continuation(static_cast<unsigned char>(text_[placeByte_])));
    --placeChar_;
  }
  return placeByte_;
}

// Measures the characters actually in the text, walking back over continuation bytes to each lead,
// and stops at the start of the held text if `count` is larger.
std::size_t ByteReplaceBuffer::BytesBefore(std::size_t end, std::size_t count) const {
  if (search_.bytes() == TextBytes::Cp1251) return count;
  std::size_t at = end;
  for (; count > 0 && at > 0; --count) {
    do {
      --at;
    } while (at > 0 && IsUtf8Continuation(static_cast<unsigned char>(text_[at])));
  }
  return end - at;
}

bool ByteReplaceBuffer::ReadOn(std::size_t matched, std::size_t& drop) {
  if (stream_ == nullptr || ended_) return false;
  // No occurrence starts before the match in progress, and the loop goes back no further
  // than what is kept before it.
  const std::size_t size = text_.size();
  const std::size_t matchStart = size - BytesBefore(size, matched);
  // With 1000 bytes held, 4 of them in the match in progress and keep_ at 100, the match starts at
  // 996 and 896 bytes go out.
  drop = matchStart > keep_ ? matchStart - keep_ : 0;
  if (search_.bytes() == TextBytes::Utf8) {
    while (drop > 0 && IsUtf8Continuation(static_cast<unsigned char>(text_[drop]))) --drop;
  }
  if (drop > 0) {
    const auto [before, after] = text_.Pieces(0, drop);
    // Written out before the removal below, since the two pieces are views into text_.
    stream_->Commit(before);
    stream_->Commit(after);
    const std::size_t dropped = Chars(0, drop);
    text_.Replace(0, drop, {});
    // base_ grows by what chars_ loses, so character positions in the whole text stay valid while
    // byte offsets shift by `drop`.
    base_ += dropped;
    chars_ -= dropped;
    if (placeByte_ >= drop) {
      placeByte_ -= drop;
    } else {
      placeChar_ = base_;
      placeByte_ = 0;
    }
  }
  std::string_view part;
  if (!stream_->Pull(part)) {
    // Remembered so that later searches return at once instead of pulling again.
    ended_ = true;
    return false;
  }
  const std::size_t added =
      search_.bytes() == TextBytes::Utf8 ? CountUtf8Characters(part) : part.size();
  text_.Replace(text_.size(), 0, part);
  chars_ += added;
  sourceChars_ += added;
  return true;
}

std::ptrdiff_t ByteReplaceBuffer::Find(std::size_t position, std::size_t /*length*/) {
  if (search_.size() == 0 || position > base_ + chars_) return kNotFound;
  // The text written out is out of the search's reach.
  std::size_t scanChar = std::max(position, base_);
  std::size_t scanByte = ByteAt(scanChar);
  std::size_t matched = 0;
  for (;;) {
    const std::size_t size = text_.size();
    const auto [before, after] = text_.Pieces(scanByte, size - scanByte);
    std::size_t past = 0;
    // `matched` runs on from the first piece into the second, so an occurrence across the gap
    // between them is found too.
    const char* end = search_.Scan(before.data(), before.data() + before.size(), matched);
    if (matched == search_.size()) {
      past = scanByte + static_cast<std::size_t>(end - before.data());
    } else {
      end = search_.Scan(after.data(), after.data() + after.size(), matched);
      past = scanByte + before.size() + static_cast<std::size_t>(end - after.data());
    }
    if (matched == search_.size()) {
      // The occurrence may have begun before the part just read.
      const std::size_t startByte = past - search_.Length();
      // A match carried over from before the last read starts ahead of scanByte, so its characters
      // are subtracted rather than added.
      const std::size_t startChar = startByte >= scanByte ? scanChar + Chars(scanByte, startByte)
                                                          : scanChar - Chars(startByte, scanByte);
      // Leaves the place at the occurrence, so a Select there has no distance to walk.
      placeChar_ = startChar;
      placeByte_ = startByte;
      return static_cast<std::ptrdiff_t>(startChar);
    }
    scanChar += Chars(scanByte, size);
    std::size_t dropped = 0;
    if (!ReadOn(matched, dropped)) return kNotFound;
    // The search goes on where it stopped, which moved with what was written out.
    scanByte = size - dropped;
  }
}

// Clips the range to the held text: with 10 characters held from base 0, position 8 and length 5
// select 2. The byte range is fixed here for Paste, so a Find that drops text must not come
// between them.
void ByteReplaceBuffer::Select(std::size_t position, std::size_t length) {
  selectionStart_ = std::clamp(position, base_, base_ + chars_);
  selectionLength_ = std::min(length, base_ + chars_ - selectionStart_);
  selectionByte_ = ByteAt(selectionStart_);
  std::size_t end = selectionByte_;
  if (search_.bytes() == TextBytes::Cp1251) {
    end += selectionLength_;
  } else {
    for (std::size_t i = 0; i < selectionLength_; ++i) {
      end += SequenceLength(static_cast<unsigned char>(text_[end]));
    }
  }
  selectionBytes_ = end - selectionByte_;
}

// The selection ends up empty just behind the replacement, so a search from there does not match
// inside it. Replacing 3 characters by 5 takes chars_ from 100 to 102; sourceChars_ stays, as it
// counts only text read in.
void ByteReplaceBuffer::Paste() {
  text_.Replace(selectionByte_, selectionBytes_, replacement_);
  chars_ = chars_ - selectionLength_ + replacementChars_;
  selectionStart_ += replacementChars_;
  selectionLength_ = 0;
  selectionByte_ += replacement_.size();
  selectionBytes_ = 0;
  // The edit shifts the bytes behind it, so the remembered place is moved to a spot whose offset
  // is known.
  placeChar_ = selectionStart_;
  placeByte_ = selectionByte_;
}

}  // namespace slovokrut
