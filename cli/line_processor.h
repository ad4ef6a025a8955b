#pragma once

// From one input line to its output, in the encoding of the input: the line is decoded to
// code page 1251 (or, for replace in UTF-8, to characters), transformed and encoded back.

#include <memory>
#include <string>
#include <string_view>

#include "cli/options.h"

namespace slovokrut::cli {

class LineProcessor {
 public:
  virtual ~LineProcessor() = default;

  /// Sets `out` to the transformed `line` (given without its ending); throws LineError.
  virtual void Process(std::string_view line, std::string& out) = 0;
};

/// The processor for the mode, direction and encoding of `options`. Throws UsageError for a
/// syllable, find or replacement text the mode cannot take.
std::unique_ptr<LineProcessor> MakeLineProcessor(const Options& options);

}  // namespace slovokrut::cli
