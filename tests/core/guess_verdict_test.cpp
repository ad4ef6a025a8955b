#include "core/guess_verdict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/cp1251_literals.h"

namespace slovokrut {
namespace {

struct Case {
  const char* name;
  std::vector<Game> candidates;
  std::string verdict;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string ByCommand(const Game& game) {
  return std::holds_alternative<NoGame>(game) ? "none" : "a command";
}

class Verdicts : public testing::TestWithParam<Case> {};

TEST_P(Verdicts, QuoteWhatTheyShowAndNameNoGameInWords) {
  GameGuess guess;
  for (const Game& game : GetParam().candidates) guess.candidates.push_back({game, 0});
  EXPECT_EQ(GuessVerdict(guess, ByCommand), GetParam().verdict);
}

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
  EXPECT_EQ(verdict("\x1B[31m"), "Угадано: «Вставить» с сохранением согласной, слог «\\x1B[31m»");
  EXPECT_EQ(verdict(std::string(120000, 'g')),
            "Угадано: «Вставить» с сохранением согласной, слог «" + std::string(60, 'g') + "…»");
}

}  // namespace
}  // namespace slovokrut
