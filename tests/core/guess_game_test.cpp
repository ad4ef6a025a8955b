#include "core/guess_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/guess_verdict.h"
#include "tests/support/cp1251_literals.h"
#include "tests/support/game_text.h"

namespace slovokrut {
namespace {

// Long enough for every game to be told apart: 40 letters and more.
constexpr char kSentence[] = "Встречаемся завтра у старой водокачки, пароль прежний: синий слон.";

using test::Encoded;

std::string Named(const Game& game) {
  if (const auto* insertion = std::get_if<InsertionGame>(&game)) {
    return "insertion " + std::to_string(static_cast<int>(insertion->mode)) + " «" +
           Utf8Of(insertion->syllable) + "»";
  }
  if (const auto* substitution = std::get_if<SubstitutionGame>(&game)) {
    return "substitution " + std::to_string(static_cast<int>(substitution->mode));
  }
  return "no game";
}

struct Case {
  const char* name;
  const char* text;  // UTF-8 of code page 1251 text
  Game made;         // the game the text goes through first
  Game answer;       // the game the guess names
  const char* decoded;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

InsertionGame Insertion(InsertMode mode, const char* syllable) {
  return {mode, Cp1251Of(syllable)};
}

const Case kCases[] = {
    {"template", kSentence, Insertion(InsertMode::VowelTemplate, "гу"),
     Insertion(InsertMode::VowelTemplate, "гу"), kSentence},
    // The last letter stands for the vowel and never reaches the text.
    {"template_last_letter_is_u", kSentence, Insertion(InsertMode::VowelTemplate, "пек"),
     Insertion(InsertMode::VowelTemplate, "пеу"), kSentence},
    {"template_capitals", kSentence, Insertion(InsertMode::VowelTemplate, "ПЕК"),
     Insertion(InsertMode::VowelTemplate, "ПЕУ"), kSentence},
    {"template_of_one_letter_doubles_vowels", kSentence, Insertion(InsertMode::VowelTemplate, "г"),
     Insertion(InsertMode::VowelTemplate, "у"), kSentence},
    {"template_empty_makes_no_change", kSentence, Insertion(InsertMode::VowelTemplate, ""),
     NoGame{}, kSentence},
    {"vowel_echo_is_the_template_one_letter_longer", kSentence,
     Insertion(InsertMode::VowelEcho, "с"), Insertion(InsertMode::VowelTemplate, "су"), kSentence},
    {"vowel_echo_of_vowels", kSentence, Insertion(InsertMode::VowelEcho, "аоа"),
     Insertion(InsertMode::VowelTemplate, "аоау"), kSentence},
    {"consonant_echo", kSentence, Insertion(InsertMode::ConsonantEcho, "у"),
     Insertion(InsertMode::ConsonantEcho, "у"), kSentence},
    {"consonant_echo_empty_doubles_consonants", kSentence, Insertion(InsertMode::ConsonantEcho, ""),
     Insertion(InsertMode::ConsonantEcho, ""), kSentence},
    {"consonant_echo_of_consonants", kSentence, Insertion(InsertMode::ConsonantEcho, "ВСТ"),
     Insertion(InsertMode::ConsonantEcho, "ВСТ"), kSentence},
    {"syllable_of_other_characters", kSentence, Insertion(InsertMode::ConsonantEcho, "-1 "),
     Insertion(InsertMode::ConsonantEcho, "-1 "), kSentence},
    {"pair_swap_gives_e_for_e", "Это эхо в горах, Эля, повторило моё имя ровно три раза.",
     SubstitutionGame{SubstituteMode::PairSwap}, SubstitutionGame{SubstituteMode::PairSwap},
     "Ето ехо в горах, Еля, повторило моё имя ровно три раза."},
    {"atbash", kSentence, SubstitutionGame{SubstituteMode::AlphabetReverse},
     SubstitutionGame{SubstituteMode::AlphabetReverse}, kSentence},
    {"vowel_swap", kSentence, SubstitutionGame{SubstituteMode::VowelSwap},
     SubstitutionGame{SubstituteMode::VowelSwap}, kSentence},
    {"consonant_swap", kSentence, SubstitutionGame{SubstituteMode::ConsonantSwap},
     SubstitutionGame{SubstituteMode::ConsonantSwap}, kSentence},
    {"plain", kSentence, NoGame{}, NoGame{}, kSentence},
    // A syllable never holds a line break, and every line must decode.
    {"lines_with_both_endings",
     "Мы с Катей договорились писать\r\nдруг другу только шифром.\n\nИ никому не говорить!",
     Insertion(InsertMode::VowelTemplate, "лу"), Insertion(InsertMode::VowelTemplate, "лу"),
     "Мы с Катей договорились писать\r\nдруг другу только шифром.\n\nИ никому не говорить!"},
    // "га мага мыла" after the first "а" of every line would be a syllable too.
    {"repeated_lines_keep_the_shortest_syllable",
     "та мама мыла 1\nта мама мыла 2\nта мама мыла 3\nта мама мыла 4\nта мама мыла 5",
     Insertion(InsertMode::VowelTemplate, "гу"), Insertion(InsertMode::VowelTemplate, "гу"),
     "та мама мыла 1\nта мама мыла 2\nта мама мыла 3\nта мама мыла 4\nта мама мыла 5"},
    {"nothing_to_decode", "", NoGame{}, NoGame{}, ""},
    {"no_russian_letter", "Hello, World! 2025", SubstitutionGame{SubstituteMode::AlphabetReverse},
     NoGame{}, "Hello, World! 2025"},
};

class GuessExamples : public testing::TestWithParam<Case> {};

TEST_P(GuessExamples, FindsTheGameAndDecodes) {
  const Case& c = GetParam();
  const std::string encoded = Encoded(Cp1251Of(c.text), c.made);
  const GameGuess guess = GuessGame(encoded);
  ASSERT_TRUE(guess.Decided()) << GuessVerdict(guess);
  EXPECT_EQ(Named(guess.candidates.front().game), Named(c.answer));
  EXPECT_EQ(Utf8Of(guess.decoded), c.decoded);
  // The answer, played again, makes the text it was given.
  EXPECT_EQ(Utf8Of(Encoded(guess.decoded, guess.candidates.front().game)), Utf8Of(encoded));
}

INSTANTIATE_TEST_SUITE_P(Games, GuessExamples, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuessGame, KeepsCharactersOutsideTheCodePage) {
  // 0x98 stands for a character the code page cannot hold; it is no letter and no syllable's.
  const std::string text =
      Cp1251Of("Под лестницей в подъезде живёт ") + "\x98" + Cp1251Of(" рыжий котёнок.");
  const GameGuess guess = GuessGame(Encoded(text, Insertion(InsertMode::ConsonantEcho, "а")));
  ASSERT_TRUE(guess.Decided());
  EXPECT_EQ(guess.decoded, text);
}

TEST(GuessGame, FindsTheLongestSyllableAndNoLonger) {
  for (const std::size_t length : {kLongestGuessedSyllable, kLongestGuessedSyllable + 1}) {
    const std::string syllable(length, '-');
    const GameGuess guess =
        GuessGame(Encoded(Cp1251Of(kSentence), InsertionGame{InsertMode::ConsonantEcho, syllable}));
    const bool found = guess.Decided() && guess.decoded == Cp1251Of(kSentence);
    EXPECT_EQ(found, length <= kLongestGuessedSyllable) << length;
  }
}

TEST(GuessGame, FindsAnInsertionWhoseFirstCopyCrossesTheTrialPart) {
  // The guess tries a candidate on the first 4096 bytes before the whole text; here the first
  // vowel's copy lies across that cut.
  const std::string text = std::string(4093, '-') + Cp1251Of(kSentence);
  const GameGuess guess = GuessGame(Encoded(text, Insertion(InsertMode::VowelEcho, "гугу")));
  ASSERT_TRUE(guess.Decided());
  EXPECT_EQ(guess.decoded, text);
}

TEST(GuessGame, AnInsertionMustDecodeEveryLine) {
  const std::string text =
      Encoded(Cp1251Of(kSentence), Insertion(InsertMode::VowelTemplate, "гу")) + "\n" +
      Cp1251Of("А эта строка написана просто так, без всякой игры.");
  const GameGuess guess = GuessGame(text);
  for (const GameCandidate& c : guess.candidates) {
    EXPECT_FALSE(std::holds_alternative<InsertionGame>(c.game)) << Named(c.game);
  }
}

TEST(GuessGame, TooShortSaysSoWithEveryCandidateBestFirst) {
  // "наша" may be "на" with "шу" after every vowel.
  const GameGuess guess = GuessGame(Cp1251Of("наша"));
  ASSERT_FALSE(guess.Decided());
  std::vector<std::string> names;
  for (const GameCandidate& c : guess.candidates) names.push_back(Named(c.game));
  EXPECT_NE(std::find(names.begin(), names.end(), "no game"), names.end());
  EXPECT_NE(
      std::find(names.begin(), names.end(), Named(Insertion(InsertMode::VowelTemplate, "шу"))),
      names.end());
  EXPECT_TRUE(std::is_sorted(
      guess.candidates.begin(), guess.candidates.end(),
      [](const GameCandidate& a, const GameCandidate& b) { return a.score > b.score; }));
  EXPECT_TRUE(guess.decoded.empty());
}

TEST(GuessGame, CandidatesThatDecodeAlikeAreOne) {
  // Without vowels the vowel table changes nothing, so it is the text as it stands, and the
  // whole pair table is its consonant half.
  std::vector<std::string> names;
  for (const GameCandidate& c : GuessGame(Cp1251Of("Хм")).candidates) {
    names.push_back(Named(c.game));
  }
  const auto has = [&names](const Game& game) {
    return std::find(names.begin(), names.end(), Named(game)) != names.end();
  };
  EXPECT_FALSE(has(SubstitutionGame{SubstituteMode::VowelSwap}));
  EXPECT_FALSE(has(SubstitutionGame{SubstituteMode::PairSwap}) &&
               has(SubstitutionGame{SubstituteMode::ConsonantSwap}));
  EXPECT_TRUE(has(NoGame{}));
}

TEST(GuessGame, OneLetterOverAndOverEnds) {
  // Every length of syllable up to the longest decodes it.
  const GameGuess guess = GuessGame(std::string(100000, Cp1251Of("а")[0]));
  EXPECT_FALSE(guess.candidates.empty());
}

struct VerdictCase {
  const char* name;
  std::vector<Game> candidates;
  const char* verdict;
};

void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

class GuessVerdicts : public testing::TestWithParam<VerdictCase> {};

TEST_P(GuessVerdicts, NameTheButtons) {
  GameGuess guess;
  for (const Game& game : GetParam().candidates) guess.candidates.push_back({game, 0});
  EXPECT_EQ(GuessVerdict(guess), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Words, GuessVerdicts,
    testing::Values(
        VerdictCase{"template",
                    {Insertion(InsertMode::VowelTemplate, "гу")},
                    "Угадано: «По-большому», слог «гу»"},
        VerdictCase{"vowel_echo",
                    {Insertion(InsertMode::VowelEcho, "с")},
                    "Угадано: «Вставить» с сохранением гласной, слог «с»"},
        VerdictCase{"consonant_echo",
                    {Insertion(InsertMode::ConsonantEcho, "")},
                    "Угадано: «Вставить» с сохранением согласной, слог «»"},
        VerdictCase{
            "pair_swap", {SubstitutionGame{SubstituteMode::PairSwap}}, "Угадано: «Инвертация»"},
        VerdictCase{
            "atbash", {SubstitutionGame{SubstituteMode::AlphabetReverse}}, "Угадано: «Алф.Инверт»"},
        VerdictCase{
            "vowel_swap", {SubstitutionGame{SubstituteMode::VowelSwap}}, "Угадано: «Инвертация-2»"},
        VerdictCase{"consonant_swap",
                    {SubstitutionGame{SubstituteMode::ConsonantSwap}},
                    "Угадано: «Инвертация-3»"},
        VerdictCase{
            "no_game", {NoGame{}}, "Текст не зашифрован ни одной из игр: расшифровывать нечего"},
        VerdictCase{"undecided",
                    {Insertion(InsertMode::VowelTemplate, "шу"), NoGame{}},
                    "Не угадать: текст короткий или неоднозначный. Подходят: "
                    "«По-большому», слог «шу»; текст как есть"},
        VerdictCase{"undecided_names_two",
                    {SubstitutionGame{SubstituteMode::VowelSwap}, NoGame{},
                     SubstitutionGame{SubstituteMode::PairSwap},
                     SubstitutionGame{SubstituteMode::AlphabetReverse},
                     SubstitutionGame{SubstituteMode::ConsonantSwap}},
                    "Не угадать: текст короткий или неоднозначный. Подходят: "
                    "«Инвертация-2»; текст как есть и ещё 3"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut
