#pragma once

// The insertion undone on a text as it comes, a piece at a time, in the text's own encoding:
// code page 1251 bytes, or UTF-8 read as it is, with no way through the code page. A letter
// whose insertion runs on past the end of a piece waits for the next one.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/games/insert_syllable.h"
#include "core/kernels/byte_kernels.h"
#include "core/text/text_bytes.h"
#include "core/words/transform_error.h"

namespace slovokrut {

class InsertionDecoder {
 public:
  /// Undoes the insertion of `syllable` (code page 1251) in `mode` on text in `bytes`.
  InsertionDecoder(std::string_view syllable, InsertMode mode, TextBytes bytes);

  struct Step {
    std::size_t done = 0;      ///< bytes of the input decoded
    std::size_t produced = 0;  ///< bytes written
    /// Stopped at the matched letter that starts at `done`, which is not followed by what the
    /// insertion puts after it.
    bool refused = false;
    /// Stopped at `done`, where UTF-8 `in` stops being well formed.
    bool invalid = false;
  };

  /// Decodes `in` into `out`, which holds in.size() bytes. Stops at the end of `in`, at a
  /// refused letter, where UTF-8 stops being well formed, or, when `more` (the line goes on
  /// after `in`), before a matched letter whose insertion could run on past the end of `in`:
  /// the caller gives it again with what follows. UTF-8 `in` holds whole characters.
  Step Decode(std::string_view in, bool more, char* out) const;

  /// Decode a byte at a time, without the vector kernels, on well-formed UTF-8: the
  /// reference they are tested against.
  Step Plain(std::string_view in, bool more, char* out) const;

  /// Bytes at most that a Decode with `more` leaves undone at the end of its input.
  std::size_t Carry() const { return group_; }

  /// The refusal of the matched letter at the start of `at`, the text's character `column`
  /// (counted from 1).
  TransformError Refusal(std::string_view at, std::size_t column) const;

 private:
  template <TextBytes kBytes>
  Step Run(std::string_view in, bool more, char* out) const;

  TextBytes bytes_;
  // Nothing is inserted, so nothing is taken out.
  bool identity_;
  // What the insertion writes between a letter and its repetition: code page 1251 and the
  // text's own encoding.
  std::string between_;
  std::string encodedBetween_;
  std::size_t group_ = 0;  // bytes of a letter with its insertion, in the text's encoding
  // The code page byte of each UTF-8 letter D0 80 .. D1 BF, by the lead's low bit and the
  // continuation's six bits, for the letters the mode matches; 0 for the rest.
  std::array<unsigned char, 128> utf8Matched_{};
  // Whether the mode matches each code page 1251 byte.
  std::array<bool, 256> cp1251Matched_{};
  // The same two for the kernels.
  LetterSet utf8Set_;
  ByteSet cp1251Set_;
};

}  // namespace slovokrut
