#pragma once

// The guesser's model of Russian text, counted by scripts/count_russian_model from Debian's
// fortunes-ru and the Russian spelling dictionary: letter trigrams within words, and the most
// frequent words. Symbol 0 is a word's start or end (a run of anything that is no Russian
// letter), 1 to 33 the letters in both cases, as AlphabetPosition numbers them. Every
// probability is a negative natural logarithm in steps of kRussianLogStep, one byte.

#include <cstddef>
#include <cstdint>

#include "core/text/letters.h"

namespace slovokrut {

inline constexpr int kLetterSymbols = kAlphabetSize + 1;
inline constexpr double kRussianLogStep = 0.1;

/// -log P(c | a b) at [(a * kLetterSymbols + b) * kLetterSymbols + c]: a word starts after
/// two 0s and ends with a 0.
extern const std::uint8_t kRussianTrigrams[kLetterSymbols * kLetterSymbols * kLetterSymbols];

/// The listed words' fingerprints, ascending, each as its step from the one before (the first
/// from 0): FNV-1a of the code page 1251 small letters, Ё as Е.
extern const std::uint32_t kRussianWordPrintSteps[];
/// -log of each listed word's share of the listed words in the prose, in the same order.
extern const std::uint8_t kRussianWordLogs[];
extern const std::size_t kRussianWordCount;

/// How many characters of the prose's word breaks follow the first of their break, and how
/// many words (so breaks) it has.
extern const std::uint32_t kRussianFurtherNonLetters;
extern const std::uint32_t kRussianWordBreaks;
/// The share of the prose's words that the list holds.
extern const double kRussianWordCoverage;

}  // namespace slovokrut
