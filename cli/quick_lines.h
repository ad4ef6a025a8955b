#pragma once

// The quick ways of the encoding step straight into the core: whole lines at a time, written
// straight into the output buffer, and never more output room at once than a bound that
// follows neither the line's length nor the syllable's (but for one letter's insertion).

#include <cstddef>
#include <string_view>

#include "cli/output.h"
#include "core/games/insert_syllable.h"
#include "core/games/letter_rewrite.h"

namespace slovokrut::cli {

/// Rewrites whole UTF-8 lines (endings included) into `output`, up to the line that holds the
/// first byte where the text stops being valid UTF-8. Returns the bytes of `lines` done: all
/// of them, or the start of that line, which is left for the caller to report.
std::size_t RewriteLines(const LetterRewrite& rewrite, std::string_view lines, Output& output);

/// Writes all of `lines` (code page 1251, endings included) with `syllable` inserted in `mode`
/// to `output`.
void InsertLines(std::string_view lines, std::string_view syllable, InsertMode mode,
                 Output& output);

}  // namespace slovokrut::cli
