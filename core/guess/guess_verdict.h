#pragma once

// The words of a guess. The window and the page have the same buttons with the same captions,
// so there each game is named by the button that plays it, with the syllable to type into the
// box beside that button; the command line names it by its own modes.

#include <functional>
#include <string>
#include <vector>

#include "core/guess/guess_game.h"

namespace slovokrut {

/// Names a game in a verdict (UTF-8).
using GameNamer = std::function<std::string(const Game& game)>;

/// The game by the button of the window and the page that plays it, with its syllable.
std::string ButtonOf(const Game& game);

/// A Russian sentence (UTF-8) without a closing full stop: the game found, that the text is
/// no game's, or that it is too short or too ambiguous, with the first games that fit it;
/// `name` names every game but NoGame, which the sentence names itself. A guess with no
/// candidates at all is that of an empty text, which a front end does not guess.
std::string GuessVerdict(const GameGuess& guess, const GameNamer& name = ButtonOf);

/// The verdict of a text by its runs of lines, as GuessLines and StreamedGuess give them:
/// GuessVerdict's for one run (or none, an empty text); for several, each run's lines and its
/// game, the first few runs, or, when a run is not decided, GuessVerdict's words for the
/// first such run, its lines named.
std::string LinesVerdict(const std::vector<LineRun>& runs, const GameNamer& name = ButtonOf);

/// A run's lines counted from 1: "строка 3" or "строки 1–2".
std::string RunLines(const LineRun& run);

}  // namespace slovokrut
