#include "cli/insertion_decode.h"

#include <string_view>

#include "cli/cli_error.h"
#include "core/transform_error.h"

namespace slovokrut::cli {

InsertionDecode::InsertionDecode(InsertMode mode, std::string syllable)
    : mode_(mode), syllable_(std::move(syllable)) {}

void InsertionDecode::Apply(std::string& line) {
  try {
    line.resize(slovokrut::InsertionDecode(line.data(), line.size(), syllable_, mode_));
  } catch (const TransformError& e) {
    throw LineError("столбец " + std::to_string(e.column()), e.what());
  }
}

}  // namespace slovokrut::cli
