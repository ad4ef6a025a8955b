#pragma once

// The second step of a line's road (input → encoding → mode → core): the way the mode goes
// through the pieces of an input in its encoding (piece_stream.h). Where the core has a quick
// way for the mode, the pieces go straight through it into the output, in the input's own
// bytes; the general way takes each line from the input's encoding into code page 1251 (or,
// for replace in UTF-8, into characters), through the mode (line_mode.h) and back, and is
// kept as the reference the quick ways are tested against.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/piece_stream.h"
#include "core/games/letter_rewrite.h"
#include "core/text/cp1251.h"

namespace slovokrut::cli {

/// Whether the quick way of a mode that has one is taken, or always the general one (for the
/// tests that compare the two).
enum class Paths { Quick, GeneralOnly };

class LineEncoding {
 public:
  /// For the mode (no guess), direction and encoding of `options`, whose texts ParseOptions
  /// has checked.
  explicit LineEncoding(const Options& options, Paths paths = Paths::Quick);

  /// The general way: sets `out` to the transformed `line` (given without its ending);
  /// throws TransformError.
  void Process(std::string_view line, std::string& out);

  /// The way through the pieces of an input.
  PieceStream& Stream() { return *stream_; }

  /// Whether that way is a quick one rather than the general one.
  bool Quick() const { return quick_; }

 private:
  Encoding encoding_;
  // The mode over code page 1251; for replace in UTF-8, `characterReplace_` instead.
  LetterRewrite::Transform mode_;
  std::function<void(std::u32string&)> characterReplace_;
  Cp1251Text text_;
  std::u32string characters_;
  std::unique_ptr<PieceStream> stream_;
  bool quick_ = true;
};

}  // namespace slovokrut::cli
