// «Угадать» as a command of the page, in two passes over the source, a stretch at a time like
// every other command: first the stretches go through the core's StreamedGuess, which finds
// the game of each run of lines; then each run is undone by the command of its own game (its
// lines copied as they are when no game made them). Its steps report where they stand over
// both passes together, half the source each.

#include <algorithm>
#include <vector>

#include "core/guess/guess_verdict.h"
#include "core/guess/streamed_guess.h"
#include "core/text/cp1251.h"
#include "web/page_commands.h"

namespace slovokrut::web {
namespace {

constexpr std::size_t kPieceUnits = std::size_t{1} << 20;

// The lines of a run of no game's, as they are.
class Copy : public Command {
 protected:
  void Transform(std::u16string_view lines, std::u16string& out) override { out += lines; }
};

class Guessing : public Command {
 public:
  explicit Guessing(std::string& verdict) : verdict_(verdict) {}

  std::size_t Run(std::u16string_view source, std::size_t, std::size_t units,
                  std::u16string& out) override {
    const std::size_t size = source.size();
    // With no place left to report between the last step's and the end, the rest is done now.
    const bool rest = reported_ + 1 >= size;
    if (rest) units = std::u16string_view::npos;
    // The guess weighs a stretch longer than a substitution takes: a quarter as much a step.
    if (!decoding_) Guess(source, std::max<std::size_t>(units / 4, 1));
    if (decoding_) Decode(source, units, out);
    if (decoding_ && at_ >= size) return size;
    const std::size_t half = size / 2;
    const std::size_t where = decoding_ ? half + at_ / 2 : at_ / 2;
    reported_ = std::min(size - 1, std::max(reported_ + 1, where));
    return reported_;
  }

 protected:
  void Transform(std::u16string_view, std::u16string&) override {}

 private:
  // Whole lines from `at_` that begin before `at_ + units`, one at least.
  std::size_t StretchEnd(std::u16string_view source, std::size_t units) const {
    const std::size_t last = at_ + std::min(std::max<std::size_t>(units, 1), source.size() - at_);
    const std::size_t lineEnd = source.find(u'\n', last - 1);
    return lineEnd == std::u16string_view::npos ? source.size() : lineEnd + 1;
  }

  void Guess(std::u16string_view source, std::size_t units) {
    for (std::size_t done = 0; at_ < source.size() && done < units;) {
      // A piece at a time into code page 1251, however much the step may do.
      const std::size_t end = StretchEnd(source, std::min(units - done, kPieceUnits));
      guess_.Add(EncodeCp1251(source.substr(at_, end - at_)).bytes);
      done += end - at_;
      at_ = end;
    }
    if (at_ < source.size()) return;
    runs_ = guess_.Finish();
    if (const auto& mistake = guess_.Mistake()) throw TransformError(*mistake);
    verdict_ = LinesVerdict(runs_);
    for (const LineRun& run : runs_) {
      if (!run.guess.Decided()) throw TransformError(verdict_);
    }
    // A text that is all no game's has nothing to undo, and adds no lines.
    if (runs_.size() == 1 &&
        std::holds_alternative<NoGame>(runs_.front().guess.candidates[0].game)) {
      runs_.clear();
    }
    decoding_ = true;
    at_ = runs_.empty() ? source.size() : 0;
  }

  void Decode(std::u16string_view source, std::size_t units, std::u16string& out) {
    for (std::size_t done = 0; at_ < source.size() && done < units;) {
      if (!command_) Start(source);
      const std::size_t from = at_;
      at_ = command_->Run(source.substr(0, runEnd_), at_, units - done, out);
      done += at_ - from;
      lines_ = lines_before_ + command_->lines();
      if (at_ >= runEnd_) {
        lines_before_ = lines_;
        command_.reset();
        ++run_;
      }
    }
  }

  // The command for the next run, and where the run ends in the source.
  void Start(std::u16string_view source) {
    const LineRun& run = runs_[run_];
    runEnd_ = at_;
    for (std::size_t line = 0; line < run.lineCount && runEnd_ < source.size(); ++line) {
      const std::size_t lineEnd = source.find(u'\n', runEnd_);
      runEnd_ = lineEnd == std::u16string_view::npos ? source.size() : lineEnd + 1;
    }
    if (run_ + 1 == runs_.size()) runEnd_ = source.size();
    const Game& game = run.guess.candidates.front().game;
    if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
      command_ = Insert(insertion->mode, DecodeCp1251(insertion->syllable), Direction::Decode);
    } else if (const auto* substitution = std::get_if<SubstitutionGame>(&game)) {
      command_ = Substitute(substitution->mode, Direction::Decode);
    } else {
      command_ = std::make_unique<Copy>();
    }
  }

  std::string& verdict_;
  StreamedGuess guess_;
  std::vector<LineRun> runs_;
  bool decoding_ = false;
  std::size_t at_ = 0;        // where the pass stands in the source
  std::size_t reported_ = 0;  // what the last step returned
  std::size_t run_ = 0;
  std::size_t runEnd_ = 0;
  std::unique_ptr<Command> command_;
  std::size_t lines_before_ = 0;  // lines of the runs before the current one
};

}  // namespace

std::unique_ptr<Command> Command::Guess(std::string& verdict) {
  return std::make_unique<Guessing>(verdict);
}

}  // namespace slovokrut::web
