#pragma once

// Letter case as the find-and-replace search sees it, and a message that opens a sentence: a
// capital and its small letter match for the Russian letters (Ё with ё) and for Latin A-Z;
// every other character, other Cyrillic letters of the code page included, matches only
// itself.

#include <array>

namespace slovokrut {

namespace detail {

// The search folds every character it reads, so the lookups are inlined.
extern const std::array<unsigned char, 256> kFoldedByte;
// The same fold over the characters below U+0460, ASCII and Cyrillic, which hold every letter
// it pairs; each taken through code page 1251 and back.
extern const std::array<char16_t, 0x460> kFoldedUnit;

}  // namespace detail

/// Small form of a code page 1251 byte under the search's rule.
inline unsigned char FoldCase(unsigned char byte) { return detail::kFoldedByte[byte]; }
inline char FoldCase(char byte) {
  return static_cast<char>(FoldCase(static_cast<unsigned char>(byte)));
}

/// Small form of a Unicode character under the same rule.
inline char16_t FoldCase(char16_t c) {
  return c < detail::kFoldedUnit.size() ? detail::kFoldedUnit[c] : c;
}
inline char32_t FoldCase(char32_t c) {
  return c < detail::kFoldedUnit.size() ? detail::kFoldedUnit[c] : c;
}

/// The capital whose small form `c` is under the same rule; `c` itself when it has none.
char32_t CapitalOf(char32_t c);

/// Every character or byte whose small form under the same rule is `folded`: the first two
/// of them, and how many there are (3 for more than two).
struct CaseForms {
  std::array<char32_t, 2> forms{};
  unsigned count = 0;
};
CaseForms FormsFoldingTo(char32_t folded);
CaseForms FormsFoldingTo(unsigned char folded);

}  // namespace slovokrut
