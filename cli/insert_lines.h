#pragma once

// The core's syllable insertion over the command line's code page 1251 lines, written straight
// into the output buffer in pieces, so that memory follows neither the line's length nor the
// syllable's.

#include <string_view>

#include "cli/output.h"
#include "core/insert_syllable.h"

namespace slovokrut::cli {

/// Writes all of `lines` (code page 1251, endings included) with `syllable` inserted in `mode`
/// to `output`, taking no more room at once than a bound or one letter's insertion.
void InsertLines(std::string_view lines, std::string_view syllable, InsertMode mode,
                 Output& output);

}  // namespace slovokrut::cli
