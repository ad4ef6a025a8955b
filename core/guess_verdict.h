#pragma once

// The words of a guess, as the window and the page show it. Both have the same buttons with
// the same captions, so each game is named by the button that plays it, with the syllable to
// type into the box beside that button.

#include <string>

#include "core/guess_game.h"

namespace slovokrut {

/// A Russian sentence (UTF-8) without a closing full stop: the game found, that the text is
/// no game's, or that it is too short or too ambiguous, with the games that fit it.
std::string GuessVerdict(const GameGuess& guess);

}  // namespace slovokrut
