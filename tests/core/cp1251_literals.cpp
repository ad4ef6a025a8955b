/*
 * Converts literals between UTF-8 and code page 1251, throwing std::invalid_argument when a
 * character would have to be kept aside.
 */
#include "tests/core/cp1251_literals.h"

#include <stdexcept>

namespace slovokrut {

std::string W(std::string_view utf8) {
  Cp1251Text text;
  Utf8ToCp1251(utf8, text);
  if (!text.outside.empty()) throw std::invalid_argument("not in code page 1251");
  return text.bytes;
}

std::string U(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

}  // namespace slovokrut
