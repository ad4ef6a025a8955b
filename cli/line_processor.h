#pragma once

// From one input line to its output, in the encoding of the input: the line is decoded to
// code page 1251 (or, for replace in UTF-8, to characters), transformed and encoded back.

#include <memory>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "cli/output.h"

namespace slovokrut::cli {

class LineProcessor {
 public:
  virtual ~LineProcessor() = default;

  /// Sets `out` to the transformed `line` (given without its ending); throws TransformError.
  virtual void Process(std::string_view line, std::string& out) = 0;

  /// Writes the transformed whole `lines` (endings included, as LineReader::NextLines gives
  /// them) to `output` as far as a quicker way than Process can take them, and returns the
  /// bytes of `lines` done, always up to the start of a line; what is left goes through
  /// Process. The output is the same either way.
  virtual std::size_t ProcessLines(std::string_view /*lines*/, Output& /*output*/) { return 0; }
};

/// Whether the processor takes whole lines the quicker way its mode may have.
enum class LinePaths { Quick, GeneralOnly };

/// The processor for the mode, direction and encoding of `options`, whose texts ParseOptions
/// has checked.
std::unique_ptr<LineProcessor> MakeLineProcessor(const Options& options,
                                                 LinePaths paths = LinePaths::Quick);

}  // namespace slovokrut::cli
