#pragma once

// The third step of a line's road (input → encoding → mode → core): the mode, as one function
// over a line the encoding has taken across, that calls the core's insertion, its decoding, a
// substitution or the find-and-replace loop on it.

#include <functional>
#include <string>

#include "cli/options.h"
#include "core/games/letter_rewrite.h"

namespace slovokrut::cli {

/// The mode of `options` (no guess) over one code page 1251 line of any length, zero bytes
/// included, in place; it throws TransformError for a line the mode cannot take, and
/// ReplaceStopped when find and replace gives up on a replacement that keeps making
/// occurrences.
LetterRewrite::Transform LineMode(const Options& options);

/// Find and replace of `options` over the characters of a UTF-8 line, so that a character
/// outside the code page matches only itself.
std::function<void(std::u32string&)> CharacterReplace(const Options& options);

}  // namespace slovokrut::cli
