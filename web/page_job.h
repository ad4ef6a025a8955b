#pragma once

// The one command the page runs at a time, a stretch of the source at a time, so that the page
// answers its user between the stretches of a long text. The command writes its result apart;
// once it is done the result becomes part of the output, appended after what the output holds
// or in its place; a command refused on the way leaves the output as it was, and the refusal's
// words say why. The source stays as it is while the job runs.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "web/output_store.h"
#include "web/page_commands.h"

namespace slovokrut::web {

/// Where a job stands after a stretch, as the page's script is told.
struct Progress {
  /// Empty while the job runs and once it is done; otherwise the core's words for what went
  /// wrong, and the output is as it was.
  std::string error;
  bool done = false;
  /// Units of the source done.
  std::size_t at = 0;
  std::size_t lines = 0;
  /// After find and replace: occurrences replaced, and the caret the output is left with.
  std::size_t replaced = 0;
  std::size_t caret = 0;
};

class Job {
 public:
  /// Whether a command's result goes after the output's text or in place of it.
  enum class Result { Appended, Replaces };

  explicit Job(OutputStore& output) : output_(output) {}

  /// Starts the command `make` makes over `source`, which must outlive the job, unchanged;
  /// whatever an earlier job left unfinished is dropped. The words for what went wrong when
  /// the command cannot be made, and then nothing runs; a null command does nothing, its
  /// first step done.
  std::string Begin(const std::function<std::unique_ptr<Command>()>& make, Result result,
                    std::u16string_view source);

  /// Runs the command over about the next `units` of the source; once it is done, its result
  /// is in the output.
  Progress Step(std::size_t units);

  bool Running() const { return command_ != nullptr; }

 private:
  void Reset();

  OutputStore& output_;
  std::unique_ptr<Command> command_;
  std::u16string_view source_;
  std::size_t at_ = 0;
  std::u16string stretch_;  // what a step makes, on its way into the output
};

}  // namespace slovokrut::web
