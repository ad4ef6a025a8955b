#pragma once

// How much a text reads like Russian, by the letter frequencies of kRussianLetterPairs: the
// natural logarithm of the probability that Russian prose has the text's letters and word
// breaks in this order. Letter case is folded; a run of anything that is no Russian letter is
// a word break, whose characters after the first count by how often a break goes on; the
// text starts and ends at a break.

#include <string_view>

#include "core/substitute_letters.h"

namespace slovokrut {

enum class LetterModel {
  Letters,      ///< each letter by its own frequency
  LetterPairs,  ///< each letter by its frequency after the letter before it
};

/// The log-probability of `text` as it reads through `table`, each byte looked up once.
double RussianLogLikelihood(std::string_view text, LetterModel model,
                            const SubstitutionTable& table);

/// The log-probability of `text` as it stands.
double RussianLogLikelihood(std::string_view text, LetterModel model);

}  // namespace slovokrut
