#include "core/guess/streamed_guess.h"

#include <algorithm>

#include "core/games/substitute_letters.h"
#include "core/guess/encoding_mistake.h"
#include "core/text/letters.h"
#include "core/words/transform_error.h"

namespace slovokrut {
namespace {

const Game& GameOf(const LineRun& run) { return run.guess.candidates.front().game; }

bool HasCandidate(const LineRun& run, const Game& game) {
  return std::any_of(run.guess.candidates.begin(), run.guess.candidates.end(),
                     [&game](const GameCandidate& c) { return c.game == game; });
}

}  // namespace

void UndoGame(const Game& game, std::string& text) {
  if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
    text.resize(InsertionDecode(text.data(), text.size(), insertion->syllable, insertion->mode));
  } else if (const auto* substitution = std::get_if<SubstitutionGame>(&game)) {
    SubstituteLetters(text, InverseTable(substitution->mode));
  }
}

std::string UndoRuns(std::string_view text, const std::vector<LineRun>& runs) {
  std::string decoded;
  std::string run;
  for (const LineRun& r : runs) {
    run.assign(text.substr(r.firstByte, r.byteCount));
    UndoGame(GameOf(r), run);
    decoded += run;
  }
  return decoded;
}

void StreamedGuess::Add(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t room = blockBytes_ > pending_.size() ? blockBytes_ - pending_.size() : 0;
    const std::size_t taken = std::min(bytes.size(), std::max<std::size_t>(room, 1));
    pending_.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (pending_.size() < blockBytes_) continue;
    // The block ends after its last line break, or inside a line longer than a block, after
    // its last space, or where it is full.
    std::size_t end = pending_.rfind('\n');
    const bool midLine = end == std::string::npos;
    if (midLine) end = pending_.find_last_of(" \t");
    end = end == std::string::npos ? pending_.size() : end + 1;
    GuessBlock(std::string_view(pending_).substr(0, end), midLine);
    pending_.erase(0, end);
  }
}

std::vector<LineRun> StreamedGuess::Finish() {
  if (!pending_.empty()) GuessBlock(pending_, false);
  pending_.clear();
  pending_.shrink_to_fit();
  first_ = false;
  return std::move(runs_);
}

void StreamedGuess::GuessBlock(std::string_view block, bool endsMidLine) {
  if (first_) {
    first_ = false;
    mistake_ = Utf8ReadAsCp1251(block);
  }
  // The line the last block cut is this block's first.
  const std::size_t firstLine = midLine_ ? lines_ - 1 : lines_;
  const auto breaks = static_cast<std::size_t>(std::count(block.begin(), block.end(), '\n'));
  // GuessLines counts a last line without its break: it is this block's and perhaps the next's.
  const std::size_t lines = breaks + (block.empty() || block.back() == '\n' ? 0 : 1);
  const bool letters = std::any_of(block.begin(), block.end(), [](char c) {
    return CaseOf(static_cast<unsigned char>(c)).has_value();
  });
  if (!letters) {
    // No game changes a block without letters: it goes with the runs around it.
    LineRun run;
    run.firstLine = firstLine;
    run.lineCount = lines;
    run.firstByte = bytes_;
    run.byteCount = block.size();
    run.guess.candidates.push_back({NoGame{}, 0});
    Join(std::move(run), true);
  } else if (ContinuesInsertion(block)) {
    // An insertion leaves a trace no other text has: after every matched letter the same
    // bytes and the letter again. A block that the run's insertion undoes is that run's.
    LineRun run = runs_.back();
    run.firstLine = firstLine;
    run.lineCount = lines;
    run.firstByte = bytes_;
    run.byteCount = block.size();
    Join(std::move(run), false);
  } else {
    TextGuess guess = GuessLines(block);
    for (LineRun& run : guess.runs) {
      run.firstLine += firstLine;
      run.firstByte += bytes_;
      run.guess.decoded.clear();
      Join(std::move(run), false);
    }
  }
  lines_ = firstLine + lines;
  bytes_ += block.size();
  midLine_ = endsMidLine;
}

bool StreamedGuess::ContinuesInsertion(std::string_view block) {
  if (runs_.empty() || !runs_.back().guess.Decided()) return false;
  const auto* insertion = std::get_if<InsertionGame>(&GameOf(runs_.back()));
  if (insertion == nullptr || midLine_) return false;
  trial_.assign(block);
  try {
    UndoGame(*insertion, trial_);
  } catch (const TransformError&) {
    return false;
  }
  return true;
}

void StreamedGuess::Join(LineRun run, bool neutral) {
  if (runs_.empty()) {
    runs_.push_back(std::move(run));
    leadingNeutral_ = neutral;
    return;
  }
  LineRun& last = runs_.back();
  // The runs share a line when the block between them was cut inside it.
  const std::size_t shared = last.firstLine + last.lineCount - run.firstLine;
  const bool lastDecided = last.guess.Decided();
  const bool decided = run.guess.Decided();
  bool joined = true;
  if (leadingNeutral_) {
    // Lines without letters before the first that has any take its game.
    leadingNeutral_ = neutral;
    last.guess = run.guess;
  } else if (neutral) {
    // They keep the game of the lines before them.
  } else if (lastDecided && decided) {
    joined = GameOf(last) == GameOf(run);
  } else if (lastDecided) {
    joined = HasCandidate(run, GameOf(last));
  } else if (decided && HasCandidate(last, GameOf(run))) {
    last.guess = run.guess;
  } else {
    joined = false;
  }
  if (joined) {
    last.lineCount += run.lineCount - shared;
    last.byteCount += run.byteCount;
    return;
  }
  if (shared > 0) {
    // One line of two games, or of none: its parts could only be told together, so the line
    // is not decided, with the candidates of both parts.
    GameGuess both = last.guess;
    both.candidates.insert(both.candidates.end(), run.guess.candidates.begin(),
                           run.guess.candidates.end());
    if (both.candidates.size() < 2) both.candidates.push_back(run.guess.candidates.front());
    last.guess = std::move(both);
    last.lineCount += run.lineCount - shared;
    last.byteCount += run.byteCount;
    return;
  }
  runs_.push_back(std::move(run));
}

}  // namespace slovokrut
