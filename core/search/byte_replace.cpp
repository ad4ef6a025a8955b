#include "core/search/byte_replace.h"

#include <algorithm>
#include <cstring>

#include "core/text/case_fold.h"
#include "core/text/utf8.h"

namespace slovokrut {
namespace {

// Length of the well-formed character whose lead is `b`.
inline std::size_t SequenceLength(unsigned char b) {
  return b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
}

// The character of the well-formed sequence at `p`, whose length is `length`.
inline char32_t CharacterAt(const unsigned char* p, std::size_t length) {
  switch (length) {
    case 1:
      return p[0];
    case 2:
      return (char32_t{p[0]} & 0x1F) << 6 | (p[1] & 0x3F);
    case 3:
      return (char32_t{p[0]} & 0x0F) << 12 | char32_t{p[1] & 0x3Fu} << 6 | (p[2] & 0x3F);
    default:
      return (char32_t{p[0]} & 0x07) << 18 | char32_t{p[1] & 0x3Fu} << 12 |
             char32_t{p[2] & 0x3Fu} << 6 | (p[3] & 0x3F);
  }
}

std::u32string Characters(std::string_view needle, TextBytes bytes) {
  return bytes == TextBytes::Utf8 ? DecodeUtf8(needle) : std::u32string();
}

std::string_view Cp1251Needle(std::string_view needle, TextBytes bytes) {
  return bytes == TextBytes::Cp1251 ? needle : std::string_view();
}

}  // namespace

CaseBlindBytes::CaseBlindBytes(std::string_view needle, TextBytes bytes)
    : bytes_(bytes),
      length_(needle.size()),
      cp1251_(Cp1251Needle(needle, bytes)),
      utf8_(Characters(needle, bytes)) {
  if (bytes != TextBytes::Utf8 || utf8_.size() == 0) return;
  const char32_t first = utf8_.Folded()[0];
  char form[4];
  firstLength_ = EncodeUtf8(first, form);
  std::memcpy(first_.data(), form, firstLength_);
  // The folding keeps the length, so the capital is as long.
  EncodeUtf8(CapitalOf(first), form);
  std::memcpy(firstOther_.data(), form, firstLength_);
}

const char* CaseBlindBytes::SkipToFirst(const char* first, const char* last) const {
  const auto* p = reinterpret_cast<const unsigned char*>(first);
  const auto* end = reinterpret_cast<const unsigned char*>(last);
  const unsigned char a0 = first_[0];
  const unsigned char b0 = firstOther_[0];
  if (firstLength_ == 1) {
    while (p < end && *p != a0 && *p != b0) ++p;
  } else if (firstLength_ == 2) {
    // The continuation byte tells the letters apart; the lead is much the same for all.
    const unsigned char a1 = first_[1];
    const unsigned char b1 = firstOther_[1];
    for (; end - p >= 2; ++p) {
      if ((p[1] == a1 && p[0] == a0) || (p[1] == b1 && p[0] == b0)) break;
    }
    if (end - p < 2) p = end;
  } else {
    for (; static_cast<std::size_t>(end - p) >= firstLength_; ++p) {
      if (*p == a0 && std::memcmp(p, first_.data(), firstLength_) == 0) break;
    }
    if (static_cast<std::size_t>(end - p) < firstLength_) p = end;
  }
  return reinterpret_cast<const char*>(p);
}

const char* CaseBlindBytes::Scan(const char* first, const char* last, std::size_t& matched) const {
  if (bytes_ == TextBytes::Cp1251) return cp1251_.Scan(first, last, matched);
  const std::size_t size = utf8_.size();
  if (size == 0) return last;
  std::size_t k = matched;
  while (first != last) {
    // Most of a text is read in this state, matching nothing yet.
    if (k == 0) {
      first = SkipToFirst(first, last);
      if (first == last) break;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(first);
    const std::size_t length = SequenceLength(*p);
    k = utf8_.Next(k, FoldCase(CharacterAt(p, length)));
    first += length;
    if (k == size) break;
  }
  matched = k;
  return first;
}

std::ptrdiff_t CaseBlindBytes::Find(std::string_view text) const {
  if (size() == 0) return kNotFound;
  std::size_t matched = 0;
  const char* past = Scan(text.data(), text.data() + text.size(), matched);
  if (matched != size()) return kNotFound;
  return past - text.data() - static_cast<std::ptrdiff_t>(length_);
}

ByteReplaceBuffer::ByteReplaceBuffer(const CaseBlindBytes& search, std::string replacement)
    : search_(search),
      replacement_(std::move(replacement)),
      replacementChars_(search.bytes() == TextBytes::Utf8 ? CountUtf8Characters(replacement_)
                                                          : replacement_.size()) {}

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
  drop = matchStart > keep_ ? matchStart - keep_ : 0;
  if (search_.bytes() == TextBytes::Utf8) {
    while (drop > 0 && IsUtf8Continuation(static_cast<unsigned char>(text_[drop]))) --drop;
  }
  if (drop > 0) {
    const auto [before, after] = text_.Pieces(0, drop);
    stream_->Commit(before);
    stream_->Commit(after);
    const std::size_t dropped = Chars(0, drop);
    text_.Replace(0, drop, {});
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
      const std::size_t startChar = startByte >= scanByte ? scanChar + Chars(scanByte, startByte)
                                                          : scanChar - Chars(startByte, scanByte);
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

void ByteReplaceBuffer::Paste() {
  text_.Replace(selectionByte_, selectionBytes_, replacement_);
  chars_ = chars_ - selectionLength_ + replacementChars_;
  selectionStart_ += replacementChars_;
  selectionLength_ = 0;
  selectionByte_ += replacement_.size();
  selectionBytes_ = 0;
  placeChar_ = selectionStart_;
  placeByte_ = selectionByte_;
}

}  // namespace slovokrut
