#pragma once

// A command run to its end by the page's own job loop, as the page's script runs it: Begin,
// then Step until it is done, `stretch` units at a time.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "web/output_store.h"
#include "web/page_job.h"

namespace slovokrut::web {

struct Outcome {
  /// Empty when the command was done; otherwise the words the page shows.
  std::string error;
  /// The output's whole text afterwards.
  std::u16string text;
  std::size_t lines = 0;
  std::size_t replaced = 0;
  std::size_t caret = 0;
};

inline Outcome RunJob(std::u16string_view source,
                      const std::function<std::unique_ptr<Command>()>& make,
                      std::size_t stretch = std::u16string_view::npos,
                      Job::Result result = Job::Result::Appended) {
  OutputStore output;
  Job job(output);
  Outcome outcome;
  outcome.error = job.Begin(make, result, source);
  if (!outcome.error.empty()) return outcome;
  std::size_t at = 0;
  for (int steps = 0;; ++steps) {
    // Every step but the last ends further on, and none after the source's end.
    if (steps > 100000) {
      ADD_FAILURE() << "the job never ends";
      break;
    }
    const Progress progress = job.Step(stretch);
    if (progress.done) {
      outcome.error = progress.error;
      outcome.lines = progress.lines;
      outcome.replaced = progress.replaced;
      outcome.caret = progress.caret;
      break;
    }
    EXPECT_GT(progress.at, at);
    EXPECT_LT(progress.at, source.size());
    at = progress.at;
  }
  outcome.text = output.Text();
  return outcome;
}

}  // namespace slovokrut::web
