#pragma once

// Letter case as the find-and-replace search sees it: a capital and its small letter match
// for the Russian letters (Ё with ё) and for Latin A-Z; every other character, other
// Cyrillic letters of the code page included, matches only itself.

#include <array>

namespace slovokrut {

namespace detail {

// The search folds every character it reads, so the lookup is inlined.
extern const std::array<unsigned char, 256> kFoldedByte;

}  // namespace detail

/// Small form of a code page 1251 byte under the search's rule.
inline unsigned char FoldCase(unsigned char byte) { return detail::kFoldedByte[byte]; }
inline char FoldCase(char byte) {
  return static_cast<char>(FoldCase(static_cast<unsigned char>(byte)));
}

/// Small form of a Unicode character under the same rule.
constexpr char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  if (c == 0x0401) return 0x0451;
  return c;
}
constexpr char16_t FoldCase(char16_t c) { return static_cast<char16_t>(FoldCase(char32_t{c})); }

}  // namespace slovokrut
