#pragma once

#include <string>
#include <string_view>

namespace slovokrut {

/// Appends the UTF-8 of `text` to `out`.
void EncodeUtf8(std::u32string_view text, std::string& out);

/// The UTF-8 of one character.
inline std::string EncodeUtf8(char32_t c) {
  std::string out;
  EncodeUtf8(std::u32string_view(&c, 1), out);
  return out;
}

}  // namespace slovokrut
