/*
 * Plays a known game on a known text and checks that the guesser, which sees only the result,
 * names the game and restores the text. GuessGame is tried on whole texts, GuessLines on texts
 * whose lines went through different games, and GuessVerdict on hand-made guesses for its Russian
 * wording. The games and the guesser work on code page 1251 bytes, so literals pass through
 * Cp1251Of on the way in and mostly through Utf8Of before a comparison. A guess may also stay
 * undecided, and several tests fix what it holds then.
 */
#include "core/guess/guess_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/guess/guess_verdict.h"
#include "tests/support/cp1251_literals.h"
#include "tests/support/game_text.h"

namespace slovokrut {
namespace {

// Long enough for every game to be told apart: 40 letters and more.
constexpr char kSentence[] = "Встречаемся завтра у старой водокачки, пароль прежний: синий слон.";

using test::Encoded;

// Turns a game into a string that the tests compare and print in place of the variant itself. The
// mode goes in as its number and the syllable as UTF-8, so two insertions match only when both
// agree. A game that is neither an insertion nor a substitution falls through to "no game".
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
  // UTF-8 of the text the guess should give back. It differs from text where the game loses
  // letters: the pair swap sends "Э" and "Е" to the same letter, so "Это" comes back as "Ето".
  const char* decoded;
};

// gtest finds this overload by argument-dependent lookup and prints the name of a failing case
// instead of the bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Takes the syllable as a UTF-8 literal and stores it in code page 1251, the encoding of the texts
// it is inserted into.
InsertionGame Insertion(InsertMode mode, const char* syllable) {
  return {mode, Cp1251Of(syllable)};
}

// The answer can differ from the game played, because different games may give the same text. A
// vowel echo of "с" and a template "су" both turn "а" into "аса", so the template is the expected
// name for both. A one-letter template "г" only doubles the vowel, "а" to "аа", and is expected as
// "у". An empty template inserts nothing and is expected as no game.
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
  // A fatal check, with the verdict as its message: the lines below read the front candidate and
  // the decoded text as the answer, which only a decided guess gives.
  ASSERT_TRUE(guess.Decided()) << GuessVerdict(guess);
  EXPECT_EQ(Named(guess.candidates.front().game), Named(c.answer));
  EXPECT_EQ(Utf8Of(guess.decoded), c.decoded);
  // The answer, played again, makes the text it was given.
  EXPECT_EQ(Utf8Of(Encoded(guess.decoded, guess.candidates.front().game)), Utf8Of(encoded));
}

// The case name becomes the suffix of the test name, so it must be unique in the table and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Games, GuessExamples, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuessGame, KeepsCharactersOutsideTheCodePage) {
  // 0x98 stands for a character the code page cannot hold; it is no letter and no syllable's.
  const std::string text =
      Cp1251Of("Под лестницей в подъезде живёт ") + "\x98" + Cp1251Of(" рыжий котёнок.");
  const GameGuess guess = GuessGame(Encoded(text, Insertion(InsertMode::ConsonantEcho, "а")));
  ASSERT_TRUE(guess.Decided());
  // Compared as raw bytes, so the check does not depend on how 0x98 would convert to UTF-8.
  EXPECT_EQ(guess.decoded, text);
}

TEST(GuessGame, FindsTheLongestSyllableAndNoLonger) {
  // Tries the limit itself and one byte more: the first must be found and the second must not, so
  // the test fails if the limit moves in either direction without the constant.
  for (const std::size_t length : {kLongestGuessedSyllable, kLongestGuessedSyllable + 1}) {
    const std::string syllable(length, '-');
    const GameGuess guess =
        GuessGame(Encoded(Cp1251Of(kSentence), InsertionGame{InsertMode::ConsonantEcho, syllable}));
    // Past the limit the guess may still settle on some other answer. What must not happen is that
    // it gives the sentence back, so both conditions count as one result.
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
  // Looks at the whole list and not just the front: an insertion that fails on the second line may
  // not stay even as a runner-up. Whether the guess is decided is left open here.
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
  // With this comparison equal scores may stand next to each other, but a higher score after a
  // lower one fails.
  EXPECT_TRUE(std::is_sorted(
      guess.candidates.begin(), guess.candidates.end(),
      [](const GameCandidate& a, const GameCandidate& b) { return a.score > b.score; }));
  // An undecided guess carries no decoded text, so a caller has to ask Decided() before using it.
  EXPECT_TRUE(guess.decoded.empty());
}

TEST(GuessGame, CandidatesThatDecodeAlikeAreOne) {
  // Without vowels the vowel table changes nothing, so it is the text as it stands, and the
  // whole pair table is its consonant half.
  std::vector<std::string> names;
  for (const GameCandidate& c : GuessGame(Cp1251Of("Хм")).candidates) {
    names.push_back(Named(c.game));
  }
  // Compares by Named, so a game counts as listed whatever its score or place.
  const auto has = [&names](const Game& game) {
    return std::find(names.begin(), names.end(), Named(game)) != names.end();
  };
  EXPECT_FALSE(has(SubstitutionGame{SubstituteMode::VowelSwap}));
  // Only one of the two may be listed, since both decode "Хм" alike. Which of them stays is left
  // open, unlike the vowel swap above, which has to give way to the text as it stands.
  EXPECT_FALSE(has(SubstitutionGame{SubstituteMode::PairSwap}) &&
               has(SubstitutionGame{SubstituteMode::ConsonantSwap}));
  EXPECT_TRUE(has(NoGame{}));
}

TEST(GuessGame, OneLetterOverAndOverEnds) {
  // Every length of syllable up to the longest decodes it.
  const GameGuess guess = GuessGame(std::string(100000, Cp1251Of("а")[0]));
  // The point is that the call returns for 100000 equal vowels, where a great many syllables fit.
  // Which candidates it lists, and whether it decides, is not fixed.
  EXPECT_FALSE(guess.candidates.empty());
}

// Texts that a weaker model answered wrongly: each must be answered right, or be undecided.
struct HardCase {
  const char* name;
  const char* text;  // UTF-8 of code page 1251 text, before the game
  Game made;
  Game wrong;  // the answer it once got
};

void PrintTo(const HardCase& c, std::ostream* os) { *os << c.name; }

// Two of the wrong answers, traced. Atbash turns the phrase about "бак" into "Ыя, юяф, ыя! Ыя,
// юяф, ыя!"; between the two "ф" lies ", ыя! Ыя, юя", so an echo with that syllable would shorten
// the text to "Ыя, юяф, ыя!". In "синоним" the template "нону" takes "нони" after the first "и"
// and leaves "сим", and Latin letters give it no vowel that could object.
const HardCase kHardCases[] = {
    {"consonant_swap_is_not_plain", "Моноширный шрифт",
     SubstitutionGame{SubstituteMode::ConsonantSwap}, NoGame{}},
    {"plain_with_yo_is_not_vowel_swap", "Сёстры съели всё-всё-всё печенье. Тётя пришла.", NoGame{},
     SubstitutionGame{SubstituteMode::VowelSwap}},
    {"vowel_swap_is_not_pair_swap", "Это не кэш-файл.", SubstitutionGame{SubstituteMode::VowelSwap},
     SubstitutionGame{SubstituteMode::PairSwap}},
    // Under atbash the text has two "ф" only, with the repeated phrase between them: a
    // consonant echo with that phrase as its syllable takes the whole text.
    {"atbash_with_a_phrase_twice_is_no_consonant_echo", "Да, бак, да! Да, бак, да!",
     SubstitutionGame{SubstituteMode::AlphabetReverse},
     Insertion(InsertMode::ConsonantEcho, ", ыя! Ыя, юя")},
    // A table whose every row has a phrase between two copies of one consonant.
    {"a_phrase_in_every_row_is_no_syllable",
     "Б КИРИЛЛИЧЕСКАЯ ПРОПИСНАЯ БУКВА Б\nВ КИРИЛЛИЧЕСКАЯ ПРОПИСНАЯ БУКВА В\n"
     "Г КИРИЛЛИЧЕСКАЯ ПРОПИСНАЯ БУКВА Г\nД КИРИЛЛИЧЕСКАЯ ПРОПИСНАЯ БУКВА Д\n"
     "Ж КИРИЛЛИЧЕСКАЯ ПРОПИСНАЯ БУКВА Ж\nЗ КИРИЛЛИЧЕСКАЯ ПРОПИСНАЯ БУКВА З\n",
     NoGame{}, Insertion(InsertMode::ConsonantEcho, " КИРИЛЛИЧЕСКАЯ ПРОПИСНАЯ БУКВА ")},
    // Each line's only vowels are those of one word, which the template would shorten.
    {"a_word_in_every_line_is_no_syllable",
     "cbreak синоним -icanon\n-cbreak синоним icanon\ncooked синоним brkint ignpar\n", NoGame{},
     Insertion(InsertMode::VowelTemplate, "нону")},
    {"atbash_paragraph_with_a_phrase_twice",
     "Кто рано встаёт, тому бог подаёт. Мы шли по лесу и повторяли: кто рано встаёт, тому бог "
     "подаёт.",
     SubstitutionGame{SubstituteMode::AlphabetReverse}, NoGame{}},
    // Under atbash one vowel of each phrase is followed by the rest of the phrase up to the
    // next copy of that vowel: a template with words for its syllable takes the whole line.
    {"atbash_of_a_phrase_over_and_over_is_no_template",
     "мама мыла раму мама мыла раму мама мыла раму мама мыла раму мама мыла раму мама мыла раму "
     "мама мыла раму мама мыла раму мама мыла раму мама мыла раму мама мыла раму мама мыла раму "
     "мама мыла раму мама мыла раму мама мыла раму мама мыла раму мама мыла раму мама мыла раму "
     "мама мыла раму мама мыла раму мама мыла раму мама мыла раму мама мыла раму мама мыла раму",
     SubstitutionGame{SubstituteMode::AlphabetReverse},
     Insertion(InsertMode::VowelTemplate, "тя тдуя оу")},
};

class HardTexts : public testing::TestWithParam<HardCase> {};

TEST_P(HardTexts, AreRightOrUndecided) {
  const HardCase& c = GetParam();
  const std::string plain = Cp1251Of(c.text);
  const std::string encoded = Encoded(plain, c.made);
  // The same text goes through both entry points, since GuessLines may judge it by another path
  // than GuessGame. Only the first run is looked at, also for the texts of several lines.
  for (const GameGuess& guess : {GuessGame(encoded), GuessLines(encoded).runs.front().guess}) {
    // Being undecided is an accepted outcome for these texts; only a confident wrong answer fails.
    if (!guess.Decided()) continue;
    const Game& answer = guess.candidates.front().game;
    // Names the mistake once made, so a relapse is told apart from a new wrong answer, which only
    // the next check reports.
    EXPECT_NE(Named(answer), Named(c.wrong));
    EXPECT_EQ(Named(answer), Named(c.made));
  }
  // The pair tables and the vowel table turn Э into Е for good.
  std::string expected = plain;
  if (const auto* substitution = std::get_if<SubstitutionGame>(&c.made)) {
    // The expected text is what the inverse table makes of the encoded one, not the plain text: an
    // "Э" that became "Е" cannot be told from a real "Е" any more. For a text without a game,
    // plain stays the expectation.
    expected = encoded;
    SubstituteLetters(expected, InverseTable(substitution->mode));
  }
  const GameGuess guess = GuessGame(encoded);
  if (guess.Decided()) {
    EXPECT_EQ(Utf8Of(guess.decoded), Utf8Of(expected));
  }
}

INSTANTIATE_TEST_SUITE_P(Games, HardTexts, testing::ValuesIn(kHardCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines of different games, each decoded by its own.
struct LinesCase {
  const char* name;
  std::vector<std::pair<const char*, Game>> lines;  // UTF-8 text and the game that makes it
  // Counted from 0 and ascending, beginning with 0; the test relies on this order to find the run
  // a line belongs to.
  std::vector<std::size_t> runs;                    // the first line of each run
  // One entry for each entry of runs. A false one means that the lines of that run must come out
  // exactly as they went in.
  std::vector<bool> decided;                        // of each run
};

void PrintTo(const LinesCase& c, std::ostream* os) { *os << c.name; }

// Both sentences are a single line and long enough to be decided alone. A line break inside one
// would shift the line numbers the cases expect.
constexpr char kPlainLine[] =
    "Мы договорились встретиться у старого моста, когда на башне пробьёт шесть.";
constexpr char kOtherLine[] =
    "Никому не рассказывай про тайник за сараем, там лежат наши лучшие находки.";

// A run begins where the game changes, not at each line. In the case of the short line, four lines
// give the single run {0}: neither "Да." nor the empty line opens a run, though the empty one is
// listed with no game. In the last case the second line is a run of its own but undecided.
const LinesCase kLinesCases[] = {
    {"plain_then_atbash",
     {{kPlainLine, NoGame{}}, {kOtherLine, SubstitutionGame{SubstituteMode::AlphabetReverse}}},
     {0, 1},
     {true, true}},
    {"vowel_swap_then_plain",
     {{kPlainLine, SubstitutionGame{SubstituteMode::VowelSwap}}, {kOtherLine, NoGame{}}},
     {0, 1},
     {true, true}},
    {"template_then_pair_swap_then_plain",
     {{kPlainLine, Insertion(InsertMode::VowelTemplate, "гу")},
      {kOtherLine, SubstitutionGame{SubstituteMode::PairSwap}},
      {kSentence, NoGame{}}},
     {0, 1, 2},
     {true, true, true}},
    {"two_syllables",
     {{kPlainLine, Insertion(InsertMode::VowelTemplate, "гу")},
      {kOtherLine, Insertion(InsertMode::ConsonantEcho, "а")}},
     {0, 1},
     {true, true}},
    // A line too short to tell goes with the lines around it.
    {"short_line_takes_its_neighbours_game",
     {{kPlainLine, SubstitutionGame{SubstituteMode::ConsonantSwap}},
      {"Да.", SubstitutionGame{SubstituteMode::ConsonantSwap}},
      {"", NoGame{}},
      {kOtherLine, SubstitutionGame{SubstituteMode::ConsonantSwap}}},
     {0},
     {true}},
    // «у» and «ю» are all the vowel swap changes: the line is left as it stands.
    {"a_line_its_neighbour_cannot_vouch_for",
     {{kPlainLine, NoGame{}}, {"у всех все есть", SubstitutionGame{SubstituteMode::VowelSwap}}},
     {0, 1},
     {true, false}},
};

class GuessLineRuns : public testing::TestWithParam<LinesCase> {};

TEST_P(GuessLineRuns, DecodeEachLineByItsOwnGame) {
  const LinesCase& c = GetParam();
  std::string text;
  std::string expected;
  for (std::size_t i = 0; i < c.lines.size(); ++i) {
    const std::string line = Encoded(Cp1251Of(c.lines[i].first), c.lines[i].second);
    // Line breaks go between the lines only and are added after encoding, so they are the same in
    // text and in expected.
    const std::string newline = i + 1 < c.lines.size() ? "\n" : "";
    text += line + newline;
    // Finds the last run that begins at or before line i. With runs {0, 1} and i = 1 upper_bound
    // gives the end, 2, and the result is run 1; with runs {0} and i = 3 it is 1 - 1 = 0.
    const auto run = std::upper_bound(c.runs.begin(), c.runs.end(), i) - c.runs.begin() - 1;
    // A line of an undecided run is expected in its encoded form, since GuessLines leaves it as it
    // stands.
    expected += (c.decided[run] ? Cp1251Of(c.lines[i].first) : line) + newline;
  }
  const TextGuess guess = GuessLines(text);
  std::vector<std::size_t> firsts;
  std::vector<bool> decided;
  for (const LineRun& run : guess.runs) {
    firsts.push_back(run.firstLine);
    decided.push_back(run.guess.Decided());
  }
  // Both vectors are compared whole, so a run too many or too few fails as well as a wrong one.
  EXPECT_EQ(firsts, c.runs);
  EXPECT_EQ(decided, c.decided);
  EXPECT_EQ(Utf8Of(guess.decoded), Utf8Of(expected));
}

INSTANTIATE_TEST_SUITE_P(Games, GuessLineRuns, testing::ValuesIn(kLinesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GuessLines, ATextOfOneGameIsOneRunWithTheWholeTextsGuess) {
  // Covers the empty text, one that is too short to decide, an insertion, and a text with both
  // kinds of line break and an empty line at its end.
  for (const std::string& text :
       {std::string(), Cp1251Of("наша"),
        Encoded(Cp1251Of(kSentence), Insertion(InsertMode::VowelTemplate, "гу")),
        Encoded(Cp1251Of(kSentence) + "\n" + Cp1251Of(kSentence) + "\r\n\n",
                SubstitutionGame{SubstituteMode::AlphabetReverse})}) {
    const GameGuess whole = GuessGame(text);
    const TextGuess lines = GuessLines(text);
    // Even the empty text makes one run, so front() below has something to give.
    ASSERT_EQ(lines.runs.size(), 1u) << Utf8Of(text);
    const LineRun& run = lines.runs.front();
    EXPECT_EQ(run.firstByte, 0u);
    // The run spans the line breaks too, the last ones included, since its bytes must add up to
    // the size of the text.
    EXPECT_EQ(run.byteCount, text.size());
    ASSERT_EQ(run.guess.candidates.size(), whole.candidates.size());
    for (std::size_t i = 0; i < whole.candidates.size(); ++i) {
      EXPECT_EQ(Named(run.guess.candidates[i].game), Named(whole.candidates[i].game));
    }
    // An undecided whole, such as "наша", has an empty decoded text, while GuessLines gives the
    // input back unchanged instead.
    EXPECT_EQ(lines.decoded, whole.Decided() ? whole.decoded : text);
  }
}

TEST(GuessLines, CountsTheLinesAsTheTextEndsThem) {
  const std::string line =
      Encoded(Cp1251Of(kSentence), SubstitutionGame{SubstituteMode::VowelSwap});
  // A line break ends a line and does not open another: a sentence with "\n" behind it is still 1
  // line, and "\n\n" is 2 empty ones. The empty text counts as 1 line all the same.
  for (const auto& [text, count] : std::vector<std::pair<std::string, std::size_t>>{
           {"", 1}, {line, 1}, {line + "\n", 1}, {line + "\r\n" + line, 2}, {"\n\n", 2}}) {
    const TextGuess guess = GuessLines(text);
    std::size_t lines = 0;
    // Summed over the runs, so the count holds however the lines are divided among them.
    for (const LineRun& run : guess.runs) lines += run.lineCount;
    EXPECT_EQ(lines, count) << Utf8Of(text);
  }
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
  // The guess is filled by hand, with scores of 0, so the wording is tested apart from the
  // guesser. One candidate reads as decided, several as undecided.
  for (const Game& game : GetParam().candidates) guess.candidates.push_back({game, 0});
  EXPECT_EQ(GuessVerdict(guess), GetParam().verdict);
}

// An undecided verdict names the first two candidates in list order and counts the others: five
// candidates give two names and "ещё 3". No game as the only candidate has a sentence of its own
// instead of a name after "Угадано".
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
