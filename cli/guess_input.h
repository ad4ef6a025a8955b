#pragma once

// The guess mode. Its inputs are read whole, one after the other, into one code page 1251
// text, since the guess weighs all of it; the core's GuessGame finds the game, and the text
// goes out decoded, or, with --which, as the command line that decodes it.

#include <string>

#include "cli/options.h"
#include "cli/output.h"
#include "core/cp1251.h"
#include "core/guess_game.h"

namespace slovokrut::cli {

/// What follows "slovokrut-cli" to undo `game`, the syllable quoted for the shell where it
/// needs it: "template -s гу -d", "atbash -d", or "none" for a text that is no game's.
std::string DecodingCommand(const Game& game);

class GuessInput {
 public:
  GuessInput(Encoding encoding, bool which) : encoding_(encoding), which_(which) {}

  /// Adds everything on the open descriptor `fd` to the text. Throws InputError, its message
  /// starting with `name`, when reading fails or a line is not UTF-8.
  void Read(int fd, const std::string& name);

  /// Writes the text decoded by the game found (the text itself when it is no game's) or,
  /// with --which, the command line that decodes it. A text too short or too ambiguous to
  /// tell throws InputError saying so, after --which has written every candidate, best first.
  void Write(Output& output) const;

 private:
  Encoding encoding_;
  bool which_;
  Cp1251Text text_;
};

}  // namespace slovokrut::cli
