#pragma once

// One-for-one letter ciphers: the text keeps its length, only Russian letters change, and
// each table but for one letter can be run backwards.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace slovokrut {

// The pairs of each table are written out once, in substitute_letters.cpp; LetterSwaps reads
// them back for whatever shows them to the user.
enum class SubstituteMode : int {
  PairSwap = 1,         ///< the vowel and the consonant pairs together
  AlphabetReverse = 2,  ///< Atbash over the 33 letters, the middle one staying
  VowelSwap = 3,        ///< the vowel pairs only
  ConsonantSwap = 4,    ///< the consonant pairs only, the two signs among them
};

using SubstitutionTable = std::array<unsigned char, 256>;

/// The table that maps every byte to itself.
const SubstitutionTable& IdentityTable();

/// The mode's table: every byte maps to itself unless the mode names it.
const SubstitutionTable& TableFor(SubstituteMode mode);

/// The table that undoes the mode's table. A letter with two sources goes back to itself
/// when it is one of them: under PairSwap and VowelSwap Е comes from Е and from Э, and goes
/// back to Е.
const SubstitutionTable& InverseTable(SubstituteMode mode);

/// A change a table makes to a Russian letter, both letters as capitals (their small letters
/// change alike): `from` becomes `to`, and `to` becomes `from` in turn when `both`.
struct LetterSwap {
  unsigned char from;
  unsigned char to;
  bool both;
  bool operator==(const LetterSwap&) const = default;
};

/// Every change `table` makes to the Russian letters, a pair once, from its letter first in
/// the alphabet, in the order of the alphabet.
std::vector<LetterSwap> LetterSwaps(const SubstitutionTable& table);

/// Runs every byte of `text`, zero bytes included, through `table`.
void SubstituteLetters(std::string& text, const SubstitutionTable& table);

/// The same from `in` into `out`, which holds in.size() bytes.
void SubstituteLetters(std::string_view in, char* out, const SubstitutionTable& table);

}  // namespace slovokrut
