/*
 * Drives a Job by hand over an output that outlives it, to see what reaches that output and when.
 * Begin makes the command and returns a refusal or an empty string; after an empty one, Step is
 * called until its Progress says done. A result shows in the output only once its job has ended
 * well, so the tests compare the output before and after refusals, failures and abandoned jobs.
 */
#include "web/page_job.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "core/words/transform_error.h"
#include "tests/web/run_job.h"

namespace slovokrut::web {
namespace {

// No source is this long, so a single step reaches the end.
constexpr std::size_t kWhole = std::u16string_view::npos;

// Gives a maker and not a command, since Begin makes the command itself and can so return a
// refusal met in the making.
std::function<std::unique_ptr<Command>()> Atbash() {
  return [] { return Command::Substitute(SubstituteMode::AlphabetReverse); };
}

std::function<std::unique_ptr<Command>()> Replace(std::u16string_view find,
                                                  std::u16string_view replacement) {
  // Copies the two views but not their text, so callers must pass strings that outlive the job's
  // Begin, as literals do.
  return [=] { return Command::FindAndReplace(find, replacement); };
}

// Runs to the end over `source` in one step, into `output`.
Progress RunOver(Job& job, std::u16string_view source,
                 const std::function<std::unique_ptr<Command>()>& make,
                 Job::Result result = Job::Result::Appended) {
  // A refusal by Begin is turned into a finished Progress, so callers look for errors in one
  // place.
  const std::string refusal = job.Begin(make, result, source);
  if (!refusal.empty()) {
    Progress refused;
    refused.error = refusal;
    refused.done = true;
    return refused;
  }
  return job.Step(kWhole);
}

TEST(Job, AppendsEachResultOrReplacesTheOutput) {
  OutputStore output;
  Job job(output);
  EXPECT_EQ(RunOver(job, u"абв\n", Atbash()).error, "");
  EXPECT_EQ(RunOver(job, u"где\n", Atbash()).error, "");
  EXPECT_EQ(output.Text(), u"яюэ\nьыъ\n");
  // Both earlier results go: a replacement leaves its own text alone in the output.
  const Progress replaced = RunOver(job, u"та та\n", Replace(u"та", u"ля"), Job::Result::Replaces);
  EXPECT_EQ(replaced.error, "");
  EXPECT_EQ(replaced.replaced, 2u);
  EXPECT_EQ(output.Text(), u"ля ля\n");
}

TEST(Job, ARefusedCommandLeavesTheOutputAsItWas) {
  const struct {
    const char* name;
    std::function<std::unique_ptr<Command>()> make;
    Job::Result result;
    // Null where some refusal is expected but its words are not compared.
    const char* error;
  } cases[] = {
      {"refused as it is made", [] { return Command::Insert(InsertMode::VowelTemplate, u"☺"); },
       Job::Result::Appended,
       "слог «☺» не годится: знака «☺» (U+263A) нет в кодовой странице 1251"},
      {"refused on its second line",
       [] { return Command::Insert(InsertMode::VowelTemplate, u"гу", Direction::Decode); },
       Job::Result::Appended,
       "строка 2, столбец 2: за буквой «а» должно идти «га»: это не текст, зашифрованный этим "
       "режимом и слогом"},
      {"a replacement that never ends", [] { return Command::FindAndReplace(u"аб", u"ббаа"); },
       Job::Result::Replaces, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputStore output;
    Job job(output);
    // Puts a line into the output first, so that a refusal has something it could spoil.
    ASSERT_EQ(RunOver(job, u"было\n", Atbash()).error, "");
    const std::u16string before = output.Text();
    const std::u16string source = u"\nнаша\nааб\n";
    std::string error = job.Begin(c.make, c.result, source);
    // Ten steps are ample for three lines. Should the job not end within them, `error` stays empty
    // and the check below fails instead of the test hanging.
    for (int steps = 0; error.empty() && steps < 10; ++steps) {
      const Progress progress = job.Step(1);
      if (progress.done) {
        error = progress.error;
        break;
      }
    }
    if (c.error != nullptr) {
      EXPECT_EQ(error, c.error);
    }
    EXPECT_NE(error, "");
    EXPECT_EQ(output.Text(), before);
    // A refusal ends the job, whether it came from Begin or from a step.
    EXPECT_FALSE(job.Running());
  }
}

// A command that fails the way given on its second stretch, after a first that went well.
class Failing : public Command {
 public:
  explicit Failing(std::function<void()> fail) : fail_(std::move(fail)) {}

 protected:
  void Transform(std::u16string_view lines, std::u16string& out) override {
    // The count is compared before it grows, so the first call sees 0 and passes, and the second
    // sees 1 and throws before adding its lines.
    if (stretches_++ == 1) fail_();
    out += lines;
  }

 private:
  std::function<void()> fail_;
  int stretches_ = 0;
};

TEST(Job, AFailureOnTheWayIsWordedAndAddsNothing) {
  const std::string outOfMemory = "не хватает памяти для такого длинного текста";
  const struct {
    const char* name;
    std::function<void()> fail;
    std::string error;
  } cases[] = {
      {"memory that ran out", [] { throw std::bad_alloc(); }, outOfMemory},
      {"a string past its longest", [] { throw std::length_error("basic_string"); }, outOfMemory},
      {"the core's refusal of a size", [] { throw OutOfMemory(); }, outOfMemory},
      {"a refusal on its line", [] { throw TransformError("не так", 1, 3); },
       "строка 2, столбец 3: не так"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = RunJob(
        u"первая\nвторая\nтретья\n", [&] { return std::make_unique<Failing>(c.fail); }, 1);
    EXPECT_EQ(outcome.error, c.error);
    // The first stretch had already given its line, which must not be left in the output.
    EXPECT_EQ(outcome.text, u"");
  }
}

TEST(Job, ANewJobDropsWhatTheLastLeftUnfinished) {
  OutputStore output;
  Job job(output);
  const std::u16string source = u"абв\nгде\n";
  ASSERT_EQ(job.Begin(Atbash(), Job::Result::Appended, source), "");
  // One unit is enough for the first line only, so the second is still to do.
  EXPECT_FALSE(job.Step(1).done);
  EXPECT_TRUE(job.Running());
  // No call to cancel is needed: Begin drops the unfinished job, and "яюэ" from its first line
  // never shows.
  EXPECT_EQ(RunOver(job, u"ёж\n", Atbash()).error, "");
  EXPECT_EQ(output.Text(), u"щш\n");
}

TEST(Job, NothingToDoIsDoneAtOnce) {
  OutputStore output;
  Job job(output);
  // What «Угадать» makes of a text no game made: no command.
  ASSERT_EQ(job.Begin([] { return nullptr; }, Job::Result::Appended, u"текст"), "");
  // A maker may return null: Begin does not count that as a refusal, and the first step is already
  // the last.
  EXPECT_TRUE(job.Step(1).done);
  // An empty source, and a step after the end.
  ASSERT_EQ(job.Begin(Atbash(), Job::Result::Appended, u""), "");
  const Progress progress = job.Step(1);
  EXPECT_TRUE(progress.done);
  EXPECT_EQ(progress.lines, 0u);
  // Stepping a finished job is allowed and reports done again, adding nothing.
  EXPECT_TRUE(job.Step(1).done);
  EXPECT_EQ(output.Length(), 0u);
}

}  // namespace
}  // namespace slovokrut::web
