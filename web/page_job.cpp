#include "web/page_job.h"

#include <exception>

#include "core/text/checked_size.h"
#include "core/words/failure_words.h"

namespace slovokrut::web {

void Job::Reset() {
  command_.reset();
  source_ = {};
  at_ = 0;
  text_ = {};
}

std::string Job::Begin(const std::function<std::unique_ptr<Command>()>& make, Result result,
                       std::u16string_view source) {
  output_.Discard();
  Reset();
  result_ = result;
  try {
    command_ = make();
    if (!command_) return "";
    // Room at once for a result as long as the source, what a substitution makes.
    std::u16string& out = result == Result::Replaces ? text_ : output_.StartResult();
    out.reserve(SizeSum(source.size(), 2));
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
  std::u16string& out = result_ == Result::Replaces ? text_ : output_.Appended();
  try {
    at_ = command_->Run(source_, at_, units, out);
    progress.at = at_;
    progress.lines = command_->lines();
    progress.done = at_ >= source_.size();
    if (!progress.done) return progress;
    progress.replaced = command_->replaced();
    progress.caret = command_->caret();
    if (result_ == Result::Replaces) {
      output_.Replace(std::move(text_));
    } else {
      output_.Commit();
    }
  } catch (...) {
    progress = Progress{};
    progress.error = FailureWords(std::current_exception());
    progress.done = true;
    output_.Discard();
  }
  Reset();
  return progress;
}

}  // namespace slovokrut::web
