#include "core/games/substitute_letters.h"

#include <utility>

#include "core/kernels/byte_kernels.h"
#include "core/text/letters.h"

namespace slovokrut {
namespace {

// Lower-case pairs; the upper-case entries mirror them.
constexpr std::pair<unsigned char, unsigned char> kConsonantSwaps[] = {
    {0xE1, 0xF9},  // б щ
    {0xE2, 0xF8},  // в ш
    {0xE3, 0xF7},  // г ч
    {0xE4, 0xF6},  // д ц
    {0xE6, 0xF5},  // ж х
    {0xE7, 0xF4},  // з ф
    {0xEA, 0xF2},  // к т
    {0xEB, 0xF1},  // л с
    {0xEC, 0xF0},  // м р
    {0xED, 0xEF},  // н п
    {0xFA, 0xFC},  // ъ ь
};

constexpr std::pair<unsigned char, unsigned char> kVowelSwaps[] = {
    {0xE0, 0xFF},  // а я
    {0xEE, 0xB8},  // о ё
    {0xF3, 0xFE},  // у ю
    {0xFB, 0xE8},  // ы и
};

// э -> е one way; е itself is not in the table.
constexpr std::pair<unsigned char, unsigned char> kVowelOneWay = {0xFD, 0xE5};

constexpr SubstitutionTable Identity() {
  SubstitutionTable t{};
  for (int b = 0; b < 256; ++b) t[b] = static_cast<unsigned char>(b);
  return t;
}

void MapBothCases(SubstitutionTable& t, unsigned char from, unsigned char to) {
  t[from] = to;
  t[InCase(from, LetterCase::Upper)] = InCase(to, LetterCase::Upper);
}

void AddConsonants(SubstitutionTable& t) {
  for (auto [a, b] : kConsonantSwaps) {
    MapBothCases(t, a, b);
    MapBothCases(t, b, a);
  }
}

void AddVowels(SubstitutionTable& t) {
  for (auto [a, b] : kVowelSwaps) {
    MapBothCases(t, a, b);
    MapBothCases(t, b, a);
  }
  MapBothCases(t, kVowelOneWay.first, kVowelOneWay.second);
}

SubstitutionTable BuildPairSwap() {
  SubstitutionTable t = Identity();
  AddVowels(t);
  AddConsonants(t);
  return t;
}

SubstitutionTable BuildVowelSwap() {
  SubstitutionTable t = Identity();
  AddVowels(t);
  return t;
}

SubstitutionTable BuildConsonantSwap() {
  SubstitutionTable t = Identity();
  AddConsonants(t);
  return t;
}

SubstitutionTable BuildAlphabetReverse() {
  SubstitutionTable t = Identity();
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    if (const int p = AlphabetPosition(c); p != 0) {
      t[b] = LetterAt(kAlphabetSize + 1 - p, *CaseOf(c));
    }
  }
  return t;
}

constexpr SubstitutionTable Inverse(const SubstitutionTable& table) {
  SubstitutionTable inverse = Identity();
  for (int b = 0; b < 256; ++b) {
    const unsigned char to = table[b];
    // A one-way entry's target is also its own source, and stays the letter it goes back to.
    if (to != b && table[to] != to) inverse[to] = static_cast<unsigned char>(b);
  }
  return inverse;
}

// A mode's table and the one that undoes it.
struct Tables {
  SubstitutionTable forward;
  SubstitutionTable inverse;
};

constexpr Tables WithInverse(const SubstitutionTable& table) { return {table, Inverse(table)}; }

// Built on first use: the letters' cases come from letters.cpp, whatever the order in which
// the program's statics start.
const Tables& TablesFor(SubstituteMode mode) {
  static const Tables kPairSwap = WithInverse(BuildPairSwap());
  static const Tables kVowelSwap = WithInverse(BuildVowelSwap());
  static const Tables kConsonantSwap = WithInverse(BuildConsonantSwap());
  static const Tables kAlphabetReverse = WithInverse(BuildAlphabetReverse());
  switch (mode) {
    case SubstituteMode::PairSwap:
      return kPairSwap;
    case SubstituteMode::AlphabetReverse:
      return kAlphabetReverse;
    case SubstituteMode::VowelSwap:
      return kVowelSwap;
    case SubstituteMode::ConsonantSwap:
      return kConsonantSwap;
  }
  return kPairSwap;
}

}  // namespace

const SubstitutionTable& IdentityTable() {
  static constexpr SubstitutionTable kIdentity = Identity();
  return kIdentity;
}

const SubstitutionTable& TableFor(SubstituteMode mode) { return TablesFor(mode).forward; }

const SubstitutionTable& InverseTable(SubstituteMode mode) { return TablesFor(mode).inverse; }

std::vector<LetterSwap> LetterSwaps(const SubstitutionTable& table) {
  std::vector<LetterSwap> swaps;
  for (int p = 1; p <= kAlphabetSize; ++p) {
    const unsigned char from = LetterAt(p, LetterCase::Upper);
    const unsigned char to = table[from];
    if (to == from) continue;
    const bool both = table[to] == from;
    // A pair is named once, at its letter first in the alphabet.
    if (both && AlphabetPosition(to) < p) continue;
    swaps.push_back({from, to, both});
  }
  return swaps;
}

void SubstituteLetters(std::string& text, const SubstitutionTable& table) {
  SubstituteLetters(text, text.data(), table);
}

void SubstituteLetters(std::string_view in, char* out, const SubstitutionTable& table) {
  // The kernel's form of the table costs more than a short text.
  if (in.size() < 1024) {
    for (std::size_t i = 0; i < in.size(); ++i) {
      out[i] = static_cast<char>(table[static_cast<unsigned char>(in[i])]);
    }
    return;
  }
  MapBytes(in, out, ByteMap(table));
}

}  // namespace slovokrut
