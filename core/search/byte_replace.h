#pragma once

// Find and replace on the bytes of a text as they are, UTF-8 or code page 1251, with the
// search's letter case rule and the loop of find_replace.h: the text is never converted.
// Folding keeps a character's length in bytes (a Russian letter is two bytes in either case,
// A-Z one), so every case form of the sought text is as long as it, and an occurrence found
// on the characters is one on the bytes. A long text may be read as the loop goes, a piece
// at a time, and written out once no pass can reach it any more.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/search/case_blind_search.h"
#include "core/search/gap_buffer.h"
#include "core/text/text_bytes.h"

namespace slovokrut {

/// The leftmost occurrence of a text, letter case aside, in bytes of the same encoding.
class CaseBlindBytes {
 public:
  /// Seeks `needle`; UTF-8 must be well formed.
  CaseBlindBytes(std::string_view needle, TextBytes bytes);

  TextBytes bytes() const { return bytes_; }
  /// Characters of the sought text.
  std::size_t size() const { return bytes_ == TextBytes::Utf8 ? utf8_.size() : cp1251_.size(); }
  /// Bytes of the sought text, and of each of its occurrences.
  std::size_t Length() const { return length_; }

  /// Reads [first, last), whole well-formed characters, on from a text whose characters so
  /// far end with `matched` of the sought text's, as CaseBlindSearch::Scan does: returns the
  /// place just past the first occurrence completed, with `matched` equal to size(), or `last`.
  const char* Scan(const char* first, const char* last, std::size_t& matched) const;

  /// The byte where the leftmost occurrence in `text` starts, or kNotFound.
  std::ptrdiff_t Find(std::string_view text) const;

 private:
  // The first place in [p, last) where a character starts that can begin an occurrence.
  const char* SkipToFirst(const char* p, const char* last) const;

  TextBytes bytes_;
  std::size_t length_;
  CaseBlindSearch<char> cp1251_;
  CaseBlindSearch<char32_t> utf8_;
  // The UTF-8 of the first character's two case forms (the same twice when it has one).
  std::array<unsigned char, 4> first_{};
  std::array<unsigned char, 4> firstOther_{};
  std::size_t firstLength_ = 0;
};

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
