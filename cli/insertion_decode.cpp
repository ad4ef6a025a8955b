/*
 * Decodes a line in its own buffer, then resizes it to the returned length.
 */
#include "cli/insertion_decode.h"

#include <string_view>

namespace slovokrut::cli {

InsertionDecode::InsertionDecode(InsertMode mode, std::string syllable)
    : mode_(mode), syllable_(std::move(syllable)) {}

void InsertionDecode::Apply(std::string& line) {
  // Qualified, since the class name hides the core function here.
  line.resize(slovokrut::InsertionDecode(line.data(), line.size(), syllable_, mode_));
}

}  // namespace slovokrut::cli
