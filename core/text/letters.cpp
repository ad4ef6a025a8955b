/*
 * Classifies code page 1251 bytes as Russian letters and changes their case, by tables worked out
 * at compile time from one list of capitals. kUpper leads from a position to a byte, and kInfo,
 * built from it, leads back from a byte of either case to its position; the vowel and consonant
 * bits are drawn from kInfo in turn. Positions count from 1, which leaves 0 to mark a byte that is
 * no letter.
 */
#include "core/text/letters.h"

#include <array>
#include <cassert>

namespace slovokrut {
namespace {

// Upper-case codes in alphabet order; lower case is +0x20 except for Ё.
constexpr std::array<unsigned char, kAlphabetSize> kUpper = {
    0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xA8, 0xC6, 0xC7, 0xC8, 0xC9,
    0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4,
    0xD5, 0xD6, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC, 0xDD, 0xDE, 0xDF};

constexpr unsigned char LowerOf(unsigned char upper) {
  return upper == 0xA8 ? 0xB8 : static_cast<unsigned char>(upper + 0x20);
}

constexpr bool IsVowelPosition(int position) {
  // А Е Ё И О У Ы Э Ю Я
  constexpr int kVowels[] = {1, 6, 7, 10, 16, 21, 29, 31, 32, 33};
  for (int v : kVowels) {
    if (v == position) return true;
  }
  return false;
}

// Ъ and Ь, which count as neither vowel nor consonant.
constexpr bool IsSignPosition(int position) { return position == 28 || position == 30; }

struct LetterInfo {
  unsigned char position = 0;  // 0: not a Russian letter
  bool lower = false;
  bool vowel = false;
  bool consonant = false;
};

// Bytes not written here keep position 0. For p = 7 the capital is 0xA8 and the small letter 0xB8,
// both vowels.
constexpr std::array<LetterInfo, 256> BuildInfo() {
  std::array<LetterInfo, 256> info{};
  for (int p = 1; p <= kAlphabetSize; ++p) {
    const unsigned char upper = kUpper[p - 1];
    const bool vowel = IsVowelPosition(p);
    const bool consonant = !vowel && !IsSignPosition(p);
    const auto pos = static_cast<unsigned char>(p);
    info[upper] = {pos, false, vowel, consonant};
    info[LowerOf(upper)] = {pos, true, vowel, consonant};
  }
  return info;
}

constexpr std::array<LetterInfo, 256> kInfo = BuildInfo();

constexpr std::array<std::uint8_t, 256> BuildClasses() {
  std::array<std::uint8_t, 256> classes{};
  for (int b = 0; b < 256; ++b) {
    classes[b] = static_cast<std::uint8_t>((kInfo[b].vowel ? detail::kVowelBit : 0) |
                                           (kInfo[b].consonant ? detail::kConsonantBit : 0));
  }
  return classes;
}

}  // namespace

namespace detail {
constinit const std::array<std::uint8_t, 256> kLetterClass = BuildClasses();
}  // namespace detail

int AlphabetPosition(unsigned char c) { return kInfo[c].position; }

std::optional<LetterCase> CaseOf(unsigned char c) {
  if (kInfo[c].position == 0) return std::nullopt;
  return kInfo[c].lower ? LetterCase::Lower : LetterCase::Upper;
}

// Position 0, which AlphabetPosition gives for a non-letter, must not come here: it would index
// before kUpper, and the assert is gone under NDEBUG.
unsigned char LetterAt(int position, LetterCase letterCase) {
  assert(position >= 1 && position <= kAlphabetSize);
  const unsigned char upper = kUpper[position - 1];
  return letterCase == LetterCase::Upper ? upper : LowerOf(upper);
}

// Non-letters come back unchanged. 0xB8 asked for in upper case has position 7, so kUpper[6] gives
// 0xA8.
unsigned char InCase(unsigned char c, LetterCase letterCase) {
  return kInfo[c].position == 0 ? c : LetterAt(kInfo[c].position, letterCase);
}

}  // namespace slovokrut
