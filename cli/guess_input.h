#pragma once

// The guess mode. The guess weighs the whole text before it writes any of it, so it reads its
// inputs twice, in memory that does not grow with them: the first time, one after the other
// as one code page 1251 text, through the core's StreamedGuess, which finds the game of each
// run of lines; the second time, each run is decoded by its own game as the mode that undoes
// it would, or, with --which, the command lines that do it are written instead. A single
// regular file is read again where it is; any other input is kept for the second reading in
// an unnamed temporary file, in $TMPDIR or /tmp.

#include <string>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "core/guess/guess_game.h"
#include "core/guess/streamed_guess.h"
#include "core/text/cp1251.h"

namespace slovokrut::cli {

/// What follows "slovokrut-cli" to undo `game`, the syllable quoted for the shell where it
/// needs it: "template -s гу -d", "atbash -d", or "none" for a text that is no game's.
std::string DecodingCommand(const Game& game);

class GuessInput {
 public:
  GuessInput(Encoding encoding, bool which) : encoding_(encoding), which_(which) {}
  ~GuessInput();
  GuessInput(const GuessInput&) = delete;
  GuessInput& operator=(const GuessInput&) = delete;

  /// Weighs everything on the open descriptor `fd` as the text's next part. Throws
  /// InputError, its message starting with `name`, when reading fails or a line is not UTF-8,
  /// or when the temporary file cannot be made or written.
  void Read(int fd, const std::string& name);

  /// Writes the text decoded, each run by the game found for it (a text that is no game's as
  /// it is) or, with --which, the command line that decodes it: for a text of one game the
  /// command alone, otherwise one line for each run, "строки 1–3: atbash -d". A text too short
  /// or too ambiguous to tell, or a run of it, throws InputError saying so, after --which has
  /// written every candidate, best first; so does a text that is UTF-8 read as cp1251.
  void Write(Output& output);

 private:
  void Keep(const char* bytes, std::size_t size);
  void StartKeeping();
  void Weigh(std::string_view bytes, bool last, const std::string& name);
  void WriteDecoded(const std::vector<LineRun>& runs, Output& output);

  Encoding encoding_;
  bool which_;
  StreamedGuess guess_;
  std::size_t inputs_ = 0;
  std::string name_;  // the one input's name, for a failure on the second reading
  // Where the text is read again: the one regular input from `againFrom_`, or the temporary
  // file, whenever `kept_`, from its start.
  int again_ = -1;
  long long againFrom_ = 0;
  bool kept_ = false;
  std::vector<char> block_;
  std::string carry_;  // the start of a UTF-8 character that the last block cut
  Cp1251Text bytes_;
  std::size_t line_ = 1;       // of the input being read, counted from 1
  std::size_t lineBytes_ = 0;  // of that line in the blocks before
};

}  // namespace slovokrut::cli
