#pragma once

// A user's text as a message quotes it: whole, and with nothing in it that a terminal or a page
// would act on or could not show.

#include <string>
#include <string_view>

namespace slovokrut {

/// `text` (UTF-8) with every control character and every byte that is not well-formed UTF-8
/// written as \xNN, byte by byte, and a surrogate, half of a UTF-16 pair, which only text
/// from UTF-16 holds (three bytes ED A0..BF xx), as \uD800 .. \uDFFF; the rest as it is.
std::string Printable(std::string_view text);

/// Printable(text) in «».
std::string Quoted(std::string_view text);

}  // namespace slovokrut
