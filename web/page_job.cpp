/*
 * Drives one command over a source in steps that the caller repeats until done is set. Begin opens
 * a result in the output, each Step appends a stretch to it, and the last one commits it.
 * Exceptions in either become words for the caller.
 */
#include "web/page_job.h"

#include <exception>

#include "core/words/failure_words.h"

namespace slovokrut::web {

void Job::Reset() {
  command_.reset();
  source_ = {};
  at_ = 0;
  stretch_ = {};
}

std::string Job::Begin(const std::function<std::unique_ptr<Command>()>& make, Result result,
                       std::u16string_view source) {
  output_.Discard();
  Reset();
  try {
    command_ = make();
    if (!command_) return "";
    output_.StartResult(result == Result::Replaces);
  } catch (...) {
    Reset();
    return FailureWords(std::current_exception());
  }
  source_ = source;
  return "";
}

Progress Job::Step(std::size_t units) {
  Progress progress;
  if (!command_) {
    progress.done = true;
    return progress;
  }
  try {
    stretch_.clear();
    at_ = command_->Run(source_, at_, units, stretch_);
    output_.Append(stretch_);
    progress.at = at_;
    progress.lines = command_->lines();
    // An empty source is done at the first step, as 0 >= 0.
    progress.done = at_ >= source_.size();
    if (!progress.done) return progress;
    progress.replaced = command_->replaced();
    progress.caret = command_->caret();
    output_.Commit();
  } catch (...) {
    // Commit may throw after the fields are filled, so they are cleared before the error goes in.
    progress = Progress{};
    progress.error = FailureWords(std::current_exception());
    progress.done = true;
    output_.Discard();
  }
  Reset();
  return progress;
}

}  // namespace slovokrut::web
