#pragma once

// The 33 letters of the Russian alphabet in code page 1251 and the two letter
// classes that the transformations test. Every query is a lookup in a 256-entry
// table: Ё/ё lie outside the block 0xC0..0xFF and Ъ, Ь sit inside it with no
// class, so no range test would be right.

#include <array>
#include <cstdint>
#include <optional>

namespace slovokrut {

inline constexpr int kAlphabetSize = 33;

enum class LetterCase { Upper, Lower };

namespace detail {

inline constexpr std::uint8_t kVowelBit = 1;
inline constexpr std::uint8_t kConsonantBit = 2;

// The class bits of every byte; the scanning loops test a letter on every byte, so the
// table lives here where they can inline the lookup.
extern const std::array<std::uint8_t, 256> kLetterClass;

}  // namespace detail

/// True for the 20 codes of А Е Ё И О У Ы Э Ю Я in both cases.
inline bool IsVowel(unsigned char c) { return detail::kLetterClass[c] & detail::kVowelBit; }

/// True for the 42 codes of the 21 consonants (Й included) in both cases.
inline bool IsConsonant(unsigned char c) { return detail::kLetterClass[c] & detail::kConsonantBit; }

/// Place of a Russian letter in the alphabet, 1 (А) to 33 (Я) with Ё at 7; 0 for any other byte.
int AlphabetPosition(unsigned char c);

/// Case of a Russian letter; empty for any other byte.
std::optional<LetterCase> CaseOf(unsigned char c);

/// Code of the letter at alphabet position 1..33 in the given case.
unsigned char LetterAt(int position, LetterCase letterCase);

/// The Russian letter `c` in the given case; any other byte as it is.
unsigned char InCase(unsigned char c, LetterCase letterCase);

}  // namespace slovokrut
