#pragma once

// How often each Russian letter follows each other in everyday Russian prose: the data behind
// the guesser's measure of how much a text reads like Russian. Index 0 stands for a word break
// (a run of anything that is no Russian letter), 1 to 33 for the letters in both cases, as
// AlphabetPosition numbers them.

#include <array>
#include <cstdint>

#include "core/letters.h"

namespace slovokrut {

inline constexpr int kLetterSymbols = kAlphabetSize + 1;

using LetterPairCounts = std::array<std::array<std::uint32_t, kLetterSymbols>, kLetterSymbols>;

/// Row: the letter before, column: the letter after; made by scripts/count_letter_pairs.
extern const LetterPairCounts kRussianLetterPairs;

/// How many characters of the same prose's word breaks follow the first of their break.
extern const std::uint32_t kRussianFurtherNonLetters;

}  // namespace slovokrut
