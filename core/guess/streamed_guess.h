#pragma once

// The guess of a text of any length in bounded time per block and bounded memory, for the
// front ends that read or run it a stretch at a time. The text comes in pieces cut anywhere;
// it is guessed a block of whole lines at a time by GuessLines, and the runs of the blocks
// join where one game goes on across a block's edge, or where a run too short to be told
// alone has its neighbour's game among its candidates; lines without letters go with the
// run before them (or after, at the start). A block that the insertion of the run before it
// undoes whole is that run's without weighing, since no other text has an insertion's trace.
// A line longer than a block is cut at a space, so that a block holds it in parts, each
// guessed; its parts must agree.
//
// The first block is also where a text that went into code page 1251 the wrong way shows
// (Utf8ReadAsCp1251): then there is nothing to guess.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/guess/guess_game.h"

namespace slovokrut {

/// Bytes of whole lines that a block reaches before it is guessed.
inline constexpr std::size_t kGuessBlockBytes = std::size_t{1} << 18;

/// The game of each run, undone over `text`, the run's bytes, in place (nothing for NoGame);
/// throws TransformError when an insertion did not make them.
void UndoGame(const Game& game, std::string& text);

/// `text` with each run of `runs`, which cover it as StreamedGuess counts its bytes, undone by
/// the run's game; every run must be decided. Throws TransformError when an insertion did not
/// make its run.
std::string UndoRuns(std::string_view text, const std::vector<LineRun>& runs);

class StreamedGuess {
 public:
  /// `blockBytes`: where a block is cut; the tests make it small.
  explicit StreamedGuess(std::size_t blockBytes = kGuessBlockBytes) : blockBytes_(blockBytes) {}

  /// Adds the next bytes of the text (code page 1251).
  void Add(std::string_view bytes);

  /// Ends the text and gives its runs in order, every line once (lines and bytes counted over
  /// the whole text); none for an empty text.
  std::vector<LineRun> Finish();

  /// Once the first block is guessed (or the text ended): the words for a text that is UTF-8
  /// read as code page 1251, whose runs mean nothing.
  const std::optional<std::string>& Mistake() const { return mistake_; }

 private:
  void GuessBlock(std::string_view block, bool endsMidLine);
  // Whether the decided insertion of the last run undoes all of `block`.
  bool ContinuesInsertion(std::string_view block);
  // `neutral`: a run of lines without letters, which any game leaves as they are.
  void Join(LineRun run, bool neutral);

  std::size_t blockBytes_;
  std::string pending_;
  std::vector<LineRun> runs_;
  std::size_t lines_ = 0;  // lines of the blocks guessed, a line cut short counted
  std::size_t bytes_ = 0;
  bool midLine_ = false;  // the last block ended inside a line
  bool first_ = true;
  bool leadingNeutral_ = false;  // the one run so far has no letters
  std::optional<std::string> mistake_;
  std::string trial_;  // a block undone on trial
};

}  // namespace slovokrut
