#pragma once

// The reading side of the games: given a text, which game made it and, for an insertion,
// with which syllable, and the text undone.
//
// An insertion leaves a trace that can be checked exactly: after every vowel (or every
// consonant) the same bytes and the letter again. So its candidates come from the text itself
// (what follows the first such letter up to the next copy of it), and a candidate is one only
// when InsertionDecode takes the whole text; of those, the shortest syllable is the one for
// vowels, and the one for consonants. The letter substitutions give four more candidates,
// their inverse tables, and the text as it stands is the last.
//
// The choice is a calibrated one. Each candidate is given the probability that it made the
// text: the probability of its decoding as Russian prose (RussianLogLikelihood), times the
// game's prior (a text is no game's as often as some game's), times, for an insertion, the
// probability of its syllable (short ones of letters are likely, each byte more past four
// halves the chance). Since every decoding is one-to-one, these are probabilities of the
// same text and compare directly. The best is the answer when its odds against all the other
// decodings together reach kGuessMargin, a figure measured on Russian text neither the model
// nor the accuracy benchmark uses (docs/benchmarks.md); otherwise the text is too short or
// too ambiguous, and the guess says so with every candidate within reach, best first.
//
// VowelEcho with a syllable makes the same text as VowelTemplate with that syllable and one
// more letter, so no text tells them apart: the guess names VowelTemplate. The last letter of
// a VowelTemplate syllable stands for the vowel and never reaches the text; the guess writes
// "у" there, as in the window's preset "гу" ("У" after a capital).

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"

namespace slovokrut {

/// A text that no game made.
struct NoGame {
  bool operator==(const NoGame&) const = default;
};

struct InsertionGame {
  InsertMode mode;
  std::string syllable;  ///< code page 1251
  bool operator==(const InsertionGame&) const = default;
};

struct SubstitutionGame {
  SubstituteMode mode;
  bool operator==(const SubstitutionGame&) const = default;
};

using Game = std::variant<NoGame, InsertionGame, SubstitutionGame>;

struct GameCandidate {
  Game game;
  /// How likely the text is to be this game's, as a natural logarithm, up to an amount that
  /// all candidates of one text share.
  double score = 0;
};

struct GameGuess {
  /// The answer alone when the guess is decided; otherwise two or more, best first.
  std::vector<GameCandidate> candidates;
  /// The text undone by the answer when the guess is decided (the text itself for NoGame).
  std::string decoded;
  /// How far the best candidate is ahead of all the others together: the natural log of its
  /// odds (infinite when no other candidate decodes the text differently).
  double lead = 0;

  bool Decided() const { return candidates.size() == 1; }
};

/// Longest syllable an insertion candidate may have, in bytes as they follow the letter.
inline constexpr std::size_t kLongestGuessedSyllable = 100;

/// How far the best candidate must be ahead of all the others (natural log of its odds) to be
/// the answer; measured on Russian text of its own (docs/guesser.md).
inline constexpr double kGuessMargin = 6.0;

/// Guesses the one game of all of `text`, code page 1251 of any length and any number of
/// lines.
GameGuess GuessGame(std::string_view text, double margin = kGuessMargin);

/// Lines of a text that one game made, or that no game made, and the guess for them.
struct LineRun {
  std::size_t firstLine = 0;  ///< counted from 0
  std::size_t lineCount = 0;
  std::size_t firstByte = 0;  ///< where the run's first line starts in the text
  std::size_t byteCount = 0;  ///< the run's lines with their line breaks
  /// The guess for these lines, given the lines around them: decided when every line's
  /// decoding reaches the margin (its `lead` is then the least line's odds), otherwise with
  /// the candidates for the run's lines, best first. Its `decoded` is left empty: TextGuess
  /// has the text.
  GameGuess guess;
};

/// The guess of a text line by line: runs of lines, each of one game.
struct TextGuess {
  /// In the order of the text, together every line once; one run for a text of one game,
  /// whose guess is GuessGame's of the whole text.
  std::vector<LineRun> runs;
  /// The text with every decided run undone by its game and every line of an undecided run
  /// as it stands; line breaks are kept as they are.
  std::string decoded;

  /// Whether every run is decided.
  bool Decided() const {
    for (const LineRun& run : runs) {
      if (!run.guess.Decided()) return false;
    }
    return true;
  }
  /// Whether the text is one run: then `runs.front().guess` is the whole answer.
  bool OneGame() const { return runs.size() == 1; }
};

/// Guesses the game of each line of `text`: a line ends at "\n" (a "\r" before it is part of
/// its break), what follows the last "\n" is a line when it is not empty, and an empty text is
/// one empty line. Lines of one game next to each other make one run; a line too short to be
/// told alone goes with its neighbours, and a line whose decoding stays unsure is left as it
/// is, in an undecided run. A game is applied only to the lines of its own run. Time and
/// memory grow with the text (about 120 bytes a line beside it): a front end that streams
/// guesses a block of whole lines at a time.
TextGuess GuessLines(std::string_view text, double margin = kGuessMargin);

}  // namespace slovokrut
