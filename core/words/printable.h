#pragma once

// A user's text as a message shows it: with nothing in it that a terminal or a page would act
// on or could not show, and, in quotes, no longer than a message can carry on one line.

#include <cstddef>
#include <string>
#include <string_view>

namespace slovokrut {

/// `text` (UTF-8) with every control character and every byte that is not well-formed UTF-8
/// written as \xNN, byte by byte, and a surrogate, half of a UTF-16 pair, which only text
/// from UTF-16 holds (three bytes ED A0..BF xx), as \uD800 .. \uDFFF; the rest as it is.
std::string Printable(std::string_view text);

/// Characters of Printable(text) that Quoted shows before it cuts the text short.
inline constexpr std::size_t kQuotedCharacters = 60;

/// Printable(text) in «», its first kQuotedCharacters characters and «…» when it has more; an
/// escape (\xNN, \uDNNN) is never cut.
std::string Quoted(std::string_view text);

}  // namespace slovokrut
