#pragma once

// Find and replace on the bytes of a text as they are, UTF-8 or code page 1251, with the
// search's letter case rule and the loop of find_replace.h: the text is never converted.
// Folding keeps a character's length in bytes (a Russian letter is two bytes in either case,
// A-Z one), so every case form of the sought text is as long as it, and an occurrence found
// on the characters is one on the bytes. A long text may be read as the loop goes, a piece
// at a time, and written out once no pass can reach it any more.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/kernels/scan_kernels.h"
#include "core/search/case_blind_search.h"
#include "core/search/gap_buffer.h"
#include "core/text/text_bytes.h"

namespace slovokrut {

/// The leftmost occurrence of a text, letter case aside, in bytes of the same encoding.
/// Where an occurrence may start is found by a vector kernel that tests two of its bytes at
/// every place at once (FindBytePair), and the place then checked whole; a match carried
/// across the end of a part, and the end itself, are read a character at a time by the
/// matcher of CaseBlindSearch, which is the reference the rest gives the same answers as.
class CaseBlindBytes {
 public:
  /// Seeks `needle`; UTF-8 must be well formed.
  CaseBlindBytes(std::string_view needle, TextBytes bytes);

  TextBytes bytes() const { return bytes_; }
  /// Characters of the sought text.
  std::size_t size() const { return prefixBytes_.size() - 1; }
  /// Bytes of the sought text, and of each of its occurrences.
  std::size_t Length() const { return prefixBytes_.back(); }

  /// Reads [first, last), whole well-formed characters, on from a text whose characters so
  /// far end with `matched` of the sought text's, as CaseBlindSearch::Scan does: returns the
  /// place just past the first occurrence completed, with `matched` equal to size(), or `last`.
  const char* Scan(const char* first, const char* last, std::size_t& matched) const;

  /// The same, a character at a time: what Scan gives, for the tests to compare.
  const char* ScanByCharacter(const char* first, const char* last, std::size_t& matched) const;

  /// The byte where the leftmost occurrence in `text` starts, or kNotFound.
  std::ptrdiff_t Find(std::string_view text) const;

  /// Whether Occurrences may be asked: the search is by the pair of bytes.
  bool FindsMany() const { return paired_; }

  /// Every byte at or after `from` where an occurrence starts, those that overlap others
  /// too, in order, as many as `room` places of the pair kernel (more than 0) give: writes
  /// them to `starts` and returns how many; `next` is where the places not yet looked at
  /// start, text.size() when there are none. For a search that FindsMany.
  std::size_t Occurrences(std::string_view text, std::size_t from, std::size_t* starts,
                          std::size_t room, std::size_t& next) const;

 private:
  // One character of the sought text: its bytes in either case form (the same twice when it
  // has one), `length` of them from `offset`.
  struct Forms {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::array<unsigned char, 4> small{};
    std::array<unsigned char, 4> capital{};
  };

  // The matcher's step over the character at `p`, which it moves past.
  std::size_t Step(std::size_t matched, const char*& p) const;
  // Whether an occurrence starts at `p`, the whole sought text's length of bytes there.
  bool OccursAt(const unsigned char* p) const;

  TextBytes bytes_;
  CaseBlindSearch<char> cp1251_;
  CaseBlindSearch<char32_t> utf8_;
  std::vector<Forms> forms_;
  std::vector<std::size_t> prefixBytes_;  // bytes of the sought text's first k characters
  BytePair pair_;
  bool paired_ = false;  // every character has its forms, and the pair is set
};

/// What ReplaceAll makes of `text` when the plan says it replaces left to right: `replacement`
/// over each occurrence `search` finds, from the left; gives `write` the text as it then is,
/// the stretches between the occurrences as they are, and returns the passes.
template <typename Write>
std::size_t ReplaceLeftToRight(std::string_view text, const CaseBlindBytes& search,
                               std::string_view replacement, const Write& write) {
  std::size_t passes = 0;
  for (std::ptrdiff_t found; (found = search.Find(text)) >= 0; ++passes) {
    write(text.substr(0, static_cast<std::size_t>(found)));
    write(replacement);
    text.remove_prefix(static_cast<std::size_t>(found) + search.Length());
  }
  write(text);
  return passes;
}

namespace detail {

// Room in a sink that gives it as Reserve(size) and keeps it as Commit(size), taken a stretch
// of many writes at a time.
template <typename Sink>
struct SinkRoom {
  Sink& sink;
  char* start = nullptr;
  char* at = nullptr;
  char* end = nullptr;

  // Keeps what is written.
  void Keep() {
    sink.Commit(static_cast<std::size_t>(at - start));
    start = at;
  }
  // Keeps what is written and takes the next room.
  void Renew() {
    Keep();
    start = at = sink.Reserve(kRoom);
    end = start + kRoom;
  }
  // Writes `s` a room at a time: a long one never makes the sink's buffer grow.
  void Write(std::string_view s) {
    while (s.size() > static_cast<std::size_t>(end - at)) {
      const std::size_t part = static_cast<std::size_t>(end - at);
      if (part > 0) std::memcpy(at, s.data(), part);
      at += part;
      s.remove_prefix(part);
      Renew();
    }
    if (s.empty()) return;
    std::memcpy(at, s.data(), s.size());
    at += s.size();
  }

  static constexpr std::size_t kRoom = std::size_t{1} << 16;
};

}  // namespace detail

/// What ReplaceLeftToRight makes of `text`, written to `sink`, which gives room for `size`
/// bytes as `char* Reserve(size)` and keeps the first `size` of them as `Commit(size)`;
/// returns the passes. The occurrences of a search that FindsMany are found a few hundred
/// places at a time, and the stretches between them copied by whole vectors.
template <typename Sink>
std::size_t ReplaceLeftToRightInto(std::string_view text, const CaseBlindBytes& search,
                                   std::string_view replacement, Sink& sink) {
  detail::SinkRoom<Sink> room{sink};
  std::size_t passes = 0;
  if (!search.FindsMany()) {
    passes =
        ReplaceLeftToRight(text, search, replacement, [&](std::string_view s) { room.Write(s); });
    room.Keep();
    return passes;
  }
  // A stretch and the replacement are copied kBlock bytes at a time, the first block whatever
  // their length, so that the copy of a short one takes no branch on it: up to kBlock - 1
  // bytes past either are read, and written before the next overwrites them.
  constexpr std::size_t kBlock = 32;
  std::string padded(replacement);
  padded.resize(replacement.size() + kBlock);
  const char* const pad = padded.data();
  const std::size_t r = replacement.size();
  const std::size_t m = search.Length();
  const char* const p = text.data();
  const std::size_t n = text.size();
  std::size_t done = 0;  // bytes of `text` written
  char* out = room.at;
  char* end = room.end;
  constexpr std::size_t kStarts = 256;
  std::size_t starts[kStarts];
  for (std::size_t from = 0; from < n;) {
    std::size_t next = 0;
    const std::size_t count = search.Occurrences(text, from, starts, kStarts, next);
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t at = starts[i];
      // One that overlaps the occurrence replaced before it is not there any more.
      if (at < done) continue;
      const std::size_t run = at - done;
      const char* in = p + done;
      if (run + r + 2 * kBlock > static_cast<std::size_t>(end - out) || n - done < run + kBlock) {
        // Near the end of the room or of the text, an exact copy.
        room.at = out;
        room.Write(std::string_view(in, run));
        room.Write(replacement);
        out = room.at;
        end = room.end;
      } else {
        std::memcpy(out, in, kBlock);
        for (std::size_t k = kBlock; k < run; k += kBlock) std::memcpy(out + k, in + k, kBlock);
        out += run;
        std::memcpy(out, pad, kBlock);
        for (std::size_t k = kBlock; k < r; k += kBlock) std::memcpy(out + k, pad + k, kBlock);
        out += r;
      }
      done = at + m;
      ++passes;
    }
    from = std::max(next, done);
  }
  room.at = out;
  room.Write(text.substr(done));
  room.Keep();
  return passes;
}

/// Where a text replaced as it is read comes from and where what is done with goes.
class ReplaceSource {
 public:
  /// The next bytes of the text, whole characters, valid until the next call; false at its
  /// end.
  virtual bool Pull(std::string_view& part) = 0;
  /// Text at the start of what is held that no pass can change any more.
  virtual void Commit(std::string_view text) = 0;

 protected:
  ~ReplaceSource() = default;
};

/// The text of find and replace in bytes, for ReplaceAll. Positions and lengths count
/// characters, as the loop's budget does; a place is found in the bytes from the last one the
/// loop stood at, which the next pass is always near.
class ByteReplaceBuffer {
 public:
  /// Pastes `replacement` (bytes of the search's encoding) over each occurrence.
  ByteReplaceBuffer(const CaseBlindBytes& search, std::string replacement);

  /// Holds the whole `text`.
  void Load(std::string_view text);

  /// The longest text a paste may leave, in characters, for a whole text.
  void LimitLength(std::size_t maxLength) { maxLength_ = maxLength; }

  /// Holds `start`, the first part of a text whose rest `stream` gives as the search reaches
  /// it. Text more than `keep` bytes before the match the search is in goes to the stream's
  /// Commit, and the loop can no longer go back into it; what is held may grow to
  /// `heldLimit` characters.
  void Stream(std::string_view start, ReplaceSource& stream, std::size_t keep,
              std::size_t heldLimit);

  /// What is held, as the two pieces around the gap.
  std::pair<std::string_view, std::string_view> Held() const {
    return text_.Pieces(0, text_.size());
  }

  std::size_t SelectionStart() const { return selectionStart_; }
  std::size_t SelectionLength() const { return selectionLength_; }
  std::size_t TextLength() const { return base_ + chars_; }
  std::size_t SourceLength() const { return sourceChars_; }
  std::size_t LengthLimit() const { return stream_ != nullptr ? base_ + heldLimit_ : maxLength_; }
  std::ptrdiff_t Find(std::size_t position, std::size_t length);
  void Focus() {}
  void Select(std::size_t position, std::size_t length);
  void Paste();

 private:
  // Characters of the held bytes [from, to).
  std::size_t Chars(std::size_t from, std::size_t to) const;
  // The held byte where character `position` starts; moves the place the loop stood at there.
  std::size_t ByteAt(std::size_t position);
  // Bytes of the `count` characters that end at byte `end`.
  std::size_t BytesBefore(std::size_t end, std::size_t count) const;
  // Writes out what no search can reach, `matched` characters being matched before the held
  // end, and reads the next part; false at the end of the text. Sets `dropped` to the bytes
  // written out from the front.
  bool ReadOn(std::size_t matched, std::size_t& dropped);
  void Hold(std::string_view text);

  const CaseBlindBytes& search_;
  std::string replacement_;
  std::size_t replacementChars_;
  GapBuffer<char> text_;
  std::size_t base_ = 0;   // characters written out before the held text
  std::size_t chars_ = 0;  // characters held
  std::size_t sourceChars_ = 0;
  std::size_t maxLength_ = 0;
  ReplaceSource* stream_ = nullptr;
  bool ended_ = true;
  std::size_t keep_ = 0;
  std::size_t heldLimit_ = 0;
  // A character and the held byte it starts at.
  std::size_t placeChar_ = 0;
  std::size_t placeByte_ = 0;
  std::size_t selectionStart_ = 0;
  std::size_t selectionLength_ = 0;
  std::size_t selectionByte_ = 0;
  std::size_t selectionBytes_ = 0;
};

}  // namespace slovokrut
