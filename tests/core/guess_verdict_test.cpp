/*
 * Checks the Russian sentences that GuessVerdict and LinesVerdict make from guesses built by hand,
 * without running the guesser. The first part passes a naming function of its own and shows which
 * words come from it and which are fixed. The second feeds in runs of lines and checks how they
 * are numbered, shortened and, when one is undecided, replaced by a sentence about that run alone.
 */
#include "core/guess/guess_verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

struct Case {
  const char* name;
  std::vector<Game> candidates;
  std::string verdict;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Stands in for the default naming. It gives "none" for no game, a word no expected verdict
// contains, so a verdict that asked it about NoGame would fail.
std::string ByCommand(const Game& game) {
  return std::holds_alternative<NoGame>(game) ? "none" : "a command";
}

class Verdicts : public testing::TestWithParam<Case> {};

TEST_P(Verdicts, QuoteWhatTheyShowAndNameNoGameInWords) {
  GameGuess guess;
  for (const Game& game : GetParam().candidates) guess.candidates.push_back({game, 0});
  EXPECT_EQ(GuessVerdict(guess, ByCommand), GetParam().verdict);
}

// An empty candidate list is not an error: it reads as an empty source text.
INSTANTIATE_TEST_SUITE_P(
    Words, Verdicts,
    testing::Values(
        Case{"NothingToGuess", {}, "Исходный текст пуст: угадывать нечего"},
        Case{"NoGameIsNamedInWords",
             {SubstitutionGame{SubstituteMode::VowelSwap}, NoGame{}},
             "Не угадать: текст короткий или неоднозначный. Подходят: a command; текст как есть"},
        Case{"NoGameNoCommand",
             {NoGame{}},
             "Текст не зашифрован ни одной из игр: расшифровывать нечего"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Verdicts, SyllableIsQuotedPrintableAndShort) {
  const auto verdict = [](const std::string& syllable) {
    GameGuess guess;
    guess.candidates.push_back({InsertionGame{InsertMode::ConsonantEcho, syllable}, 0});
    return GuessVerdict(guess);
  };
  // The escape byte must come out as the four visible characters \x1B, so a syllable cannot send
  // control codes to a terminal.
  EXPECT_EQ(verdict("\x1B[31m"), "Угадано: «Вставить» с сохранением согласной, слог «\\x1B[31m»");
  // A syllable of 120000 letters is cut to its first 60, and the ellipsis inside the quotes marks
  // the cut.
  EXPECT_EQ(verdict(std::string(120000, 'g')),
            "Угадано: «Вставить» с сохранением согласной, слог «" + std::string(60, 'g') + "…»");
}

// Sets only the fields these cases use. Lines count from 0 here but from 1 in the verdict, so
// Run(3, 6) reads as "4–9".
LineRun Run(std::size_t firstLine, std::size_t lineCount, std::vector<Game> candidates) {
  LineRun run;
  run.firstLine = firstLine;
  run.lineCount = lineCount;
  for (Game& game : candidates) run.guess.candidates.push_back({std::move(game), 0});
  return run;
}

const Game kAtbash = SubstitutionGame{SubstituteMode::AlphabetReverse};
const Game kTemplate = InsertionGame{InsertMode::VowelTemplate, Cp1251Of("гу")};

struct LinesCase {
  const char* name;
  std::vector<LineRun> runs;
  std::string verdict;
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

class LinesVerdicts : public testing::TestWithParam<LinesCase> {};

TEST_P(LinesVerdicts, NameEachRunByItsLines) {
  EXPECT_EQ(LinesVerdict(GetParam().runs), GetParam().verdict);
}

// A single run reads like a verdict on the whole text, without line numbers. Of six decided runs
// four are named and the rest counted as "ещё 2 участка". One undecided run is enough to drop the
// list: the first such run is named alone, so Run(2, 3) gives "строки 3–5".
INSTANTIATE_TEST_SUITE_P(
    Words, LinesVerdicts,
    testing::Values(
        LinesCase{"Empty", {}, "Исходный текст пуст: угадывать нечего"},
        LinesCase{"OneRunIsTheWholeText", {Run(0, 7, {kAtbash})}, "Угадано: «Алф.Инверт»"},
        LinesCase{"OneRunUndecided",
                  {Run(0, 1, {kAtbash, NoGame{}})},
                  "Не угадать: текст короткий или неоднозначный. Подходят: «Алф.Инверт»; "
                  "текст как есть"},
        LinesCase{"Runs",
                  {Run(0, 2, {kAtbash}), Run(2, 1, {NoGame{}}), Run(3, 6, {kTemplate})},
                  "Угадано по строкам: 1–2 — «Алф.Инверт»; 3 — текст как есть; 4–9 — "
                  "«По-большому», слог «гу»"},
        LinesCase{"ManyRuns",
                  {Run(0, 1, {kAtbash}), Run(1, 1, {NoGame{}}), Run(2, 1, {kAtbash}),
                   Run(3, 1, {NoGame{}}), Run(4, 1, {kAtbash}), Run(5, 1, {NoGame{}})},
                  "Угадано по строкам: 1 — «Алф.Инверт»; 2 — текст как есть; 3 — «Алф.Инверт»; "
                  "4 — текст как есть и ещё 2 участка"},
        LinesCase{"FirstUndecidedRunIsNamed",
                  {Run(0, 2, {kAtbash}), Run(2, 1, {kTemplate, NoGame{}}),
                   Run(3, 2, {NoGame{}, kAtbash})},
                  "Не угадать строку 3: текст короткий или неоднозначный. Подходят: "
                  "«По-большому», слог «гу»; текст как есть"},
        LinesCase{"UndecidedLines",
                  {Run(0, 2, {kAtbash}), Run(2, 3, {kTemplate, NoGame{}})},
                  "Не угадать строки 3–5: текст короткий или неоднозначный. Подходят: "
                  "«По-большому», слог «гу»; текст как есть"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut
