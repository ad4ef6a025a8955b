#pragma once

// The second step of a line's road (input → encoding → mode → core): the line is taken from
// the input's encoding into code page 1251 (or, for replace in UTF-8, into characters), goes
// through the mode (line_mode.h) and is encoded back. Where the core has a quick way for the
// mode (LetterRewrite decides which), whole lines go straight through it into the output
// instead (quick_lines.h).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/output.h"
#include "core/byte_kernels.h"
#include "core/cp1251.h"
#include "core/letter_rewrite.h"

namespace slovokrut::cli {

class LineEncoding {
 public:
  /// For the mode (no guess), direction and encoding of `options`, whose texts ParseOptions
  /// has checked.
  explicit LineEncoding(const Options& options, Paths paths = Paths::Quick);

  /// Sets `out` to the transformed `line` (given without its ending); throws TransformError.
  void Process(std::string_view line, std::string& out);

  /// Writes the transformed whole `lines` (endings included, as LineReader::NextLines gives
  /// them) to `output` as far as the quick way takes them, and returns the bytes of `lines`
  /// done, always up to the start of a line; what is left goes through Process. The output is
  /// the same either way.
  std::size_t ProcessLines(std::string_view lines, Output& output);

 private:
  Encoding encoding_;
  // The mode over code page 1251; for replace in UTF-8, `characterReplace_` instead.
  LetterRewrite::Transform mode_;
  std::function<void(std::u32string&)> characterReplace_;
  // The quick ways: UTF-8 through the rewrite, code page 1251 through the insertion or the
  // substitution's table.
  std::unique_ptr<LetterRewrite> rewrite_;
  std::optional<InsertMode> quickInsertion_;
  std::optional<ByteMap> quickTable_;
  std::string syllable_;
  Cp1251Text text_;
  std::u32string characters_;
};

}  // namespace slovokrut::cli
