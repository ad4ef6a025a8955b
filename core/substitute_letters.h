#pragma once

// One-for-one letter ciphers: the text keeps its length, only Russian letters change, and
// each table but for one letter can be run backwards.

#include <array>
#include <string>

namespace slovokrut {

enum class SubstituteMode : int {
  PairSwap = 1,         ///< vowel and consonant pairs together
  AlphabetReverse = 2,  ///< Atbash over the 33 letters: А<->Я, Б<->Ю, ... П stays
  VowelSwap = 3,        ///< А<->Я, О<->Ё, У<->Ю, Ы<->И, Э->Е
  ConsonantSwap =
      4,  ///< Б<->Щ, В<->Ш, Г<->Ч, Д<->Ц, Ж<->Х, З<->Ф, К<->Т, Л<->С, М<->Р, Н<->П, Ъ<->Ь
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

/// Runs every byte of `text`, zero bytes included, through `table`.
void SubstituteLetters(std::string& text, const SubstitutionTable& table);

}  // namespace slovokrut
