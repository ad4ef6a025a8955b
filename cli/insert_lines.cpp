#include "cli/insert_lines.h"

#include <algorithm>

namespace slovokrut::cli {
namespace {

// The most output room InsertLines asks for at once, unless one letter's insertion is longer.
constexpr std::size_t kRoom = std::size_t{1} << 18;

}  // namespace

void InsertLines(std::string_view lines, std::string_view syllable, InsertMode mode,
                 Output& output) {
  const std::size_t room = std::max(kRoom, GrowthPerLetter(syllable.size(), mode) + 1);
  while (!lines.empty()) {
    // The same room every time: only the first Reserve can need memory, before anything of
    // these lines is written.
    std::size_t produced = 0;
    const std::size_t done =
        InsertSyllableInto(lines, syllable, mode, output.Reserve(room), room, produced);
    output.Commit(produced);
    lines.remove_prefix(done);
  }
}

}  // namespace slovokrut::cli
