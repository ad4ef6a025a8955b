#include "tests/core/cp1251_literals.h"

#include <stdexcept>

#include "core/utf8.h"

namespace slovokrut {
namespace {

std::u32string FromUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += c;
    i += 1 + extra;
  }
  return out;
}

}  // namespace

std::string W(std::string_view utf8) {
  const Cp1251Text text = EncodeCp1251(FromUtf8(utf8));
  if (!text.outside.empty()) throw std::invalid_argument("not in code page 1251");
  return text.bytes;
}

std::string U(std::string_view cp1251) {
  std::string out;
  EncodeUtf8(DecodeCp1251ToUtf32(cp1251), out);
  return out;
}

}  // namespace slovokrut
