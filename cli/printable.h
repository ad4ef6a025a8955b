#pragma once

// What the user typed, as messages echo it: whole and printable.

#include <string>
#include <string_view>

namespace slovokrut::cli {

/// `text` with every byte that is not well-formed UTF-8, and every control character, written
/// as \xNN; the rest as it is.
std::string Printable(std::string_view text);

/// Printable(text) in «».
std::string Quoted(std::string_view text);

}  // namespace slovokrut::cli
