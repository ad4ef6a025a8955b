#pragma once

// The quick way through UTF-8 text for the transformations that change Russian letters one
// at a time and leave every other character as it is: the letter substitutions and the
// syllable insertion. Every Russian letter is a two-byte sequence D0 xx or D1 xx; each such
// sequence is written out from a table made by running the transformation itself on the
// letter, and everything else is copied, so the text never goes through code page 1251.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "cli/line_transform.h"
#include "cli/output.h"

namespace slovokrut::cli {

class LetterRewrite {
 public:
  /// The rewrite that does what `transform` does to a text one character at a time, or
  /// nullptr when `transform` changes a character that is no D0/D1 sequence (then the
  /// tables cannot stand in for it). `transform` must treat each byte on its own, as the
  /// substitutions and the insertion do; it is not kept.
  static std::unique_ptr<LetterRewrite> For(LineTransform& transform);

  /// Rewrites whole lines (endings included) into `output`, up to the line that holds the
  /// first byte where the text stops being valid UTF-8. Returns the bytes of `lines` done:
  /// all of them, or the start of that line, which is left for the caller to report.
  std::size_t RewriteLines(std::string_view lines, Output& output) const;

  /// Rewrites `in` into `out`, which holds MaxOutput(in.size()) bytes, up to its first byte
  /// that is not valid UTF-8. Returns the bytes of `in` done and sets `produced`.
  std::size_t Rewrite(std::string_view in, char* out, std::size_t& produced) const;

  /// Room Rewrite needs for `inputSize` bytes.
  std::size_t MaxOutput(std::size_t inputSize) const;

 private:
  // How the table entries are copied: exactly two bytes each, sixteen bytes each of which
  // the entry's length are kept, or each by its own length.
  enum class Copy { Two, Sixteen, Any };

  LetterRewrite() = default;

  // Most bytes of output for one byte of input.
  std::size_t PerByte() const;

  // Writes the whole `line` (ending included) in pieces; false, having written nothing, when
  // it is not UTF-8 to its end.
  bool RewriteInPieces(std::string_view line, Output& output) const;

  Copy copy_ = Copy::Two;
  std::size_t longest_ = 2;             // bytes of the longest entry
  std::vector<char> pool_;              // the entries
  std::vector<std::uint32_t> offsets_;  // of each entry in `pool_`
  std::vector<std::uint32_t> lengths_;  // of each entry
};

}  // namespace slovokrut::cli
