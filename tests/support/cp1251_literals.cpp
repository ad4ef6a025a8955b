/*
 * Converts test text between UTF-8 and code page 1251 through the core's converters.
 */
#include "tests/support/cp1251_literals.h"

#include <stdexcept>

namespace slovokrut {

std::string Cp1251Of(std::string_view utf8) {
  Cp1251Text text;
  Utf8ToCp1251(utf8, text);
  // One character the page lacks, such as ☺, rejects the whole literal.
  if (!text.outside.empty()) throw std::invalid_argument("not in code page 1251");
  return text.bytes;
}

std::string Utf8Of(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

}  // namespace slovokrut
