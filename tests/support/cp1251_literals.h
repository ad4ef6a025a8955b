#pragma once

// Test literals are written in UTF-8; the core works on code page 1251.

#include <string>
#include <string_view>

#include "core/text/cp1251.h"

namespace slovokrut {

/// Code page 1251 bytes of a UTF-8 literal that the code page can hold.
std::string Cp1251Of(std::string_view utf8);

/// UTF-8 of code page 1251 bytes, for readable failure messages.
std::string Utf8Of(std::string_view cp1251);

}  // namespace slovokrut
