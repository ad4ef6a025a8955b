#pragma once

// A text as a game makes it: what the guesser's tests, its fuzz target and its accuracy
// benchmark encode their sentences with, and check a guess by playing it again.

#include <string>
#include <variant>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"
#include "core/guess/guess_game.h"

namespace slovokrut::test {

/// `text` (code page 1251) after `game`; NoGame leaves it as it is.
inline std::string Encoded(std::string text, const Game& game) {
  if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
    InsertSyllable(text, insertion->syllable, insertion->mode);
  } else if (const auto* substitution = std::get_if<SubstitutionGame>(&game)) {
    SubstituteLetters(text, TableFor(substitution->mode));
  }
  return text;
}

}  // namespace slovokrut::test
