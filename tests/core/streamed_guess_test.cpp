/*
 * Checks guessing the game of a text that arrives in pieces, and undoing a game once it is known.
 * Prose is encoded with known games, fed to StreamedGuess through Add, and the runs that Finish
 * returns are compared with the parts the text was built from. The Undo tests encode prose and
 * expect UndoGame to restore it, or to throw where the text does not fit the game.
 */
#include "core/guess/streamed_guess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/words/transform_error.h"
#include "tests/support/cp1251_literals.h"
#include "tests/support/game_text.h"

namespace slovokrut {
namespace {

using test::Encoded;

// Lines of prose, each long enough for its game to be told alone.
const char* const kLines[] = {
    "Встречаемся завтра у старой водокачки, пароль прежний: синий слон.",
    "Поезд уходит рано утром, и опаздывать на него никому не советую.",
    "На соседней улице открыли новую булочную с очень вкусным хлебом.",
    "Мы долго спорили о книге, но так и не сошлись во мнениях о ней.",
    "Осенью в лесу тихо, только листья шуршат под ногами у прохожих.",
    "Бабушка испекла пирог с яблоками и позвала всех внуков к столу.",
};

// `count` lines of prose (code page 1251), each with its break.
std::string Prose(std::size_t count, std::size_t from = 0) {
  std::string text;
  // The six lines repeat in a circle, and `from` picks the first: Prose(3, 3) gives the last
  // three.
  for (std::size_t i = 0; i < count; ++i) text += Cp1251Of(kLines[(from + i) % 6]) + "\n";
  return text;
}

const Game kAtbash = SubstitutionGame{SubstituteMode::AlphabetReverse};
const Game kTemplate = InsertionGame{InsertMode::VowelTemplate, Cp1251Of("гу")};

std::vector<LineRun> Guessed(std::string_view text, std::size_t block, std::size_t piece) {
  StreamedGuess guess(block);
  // The last piece may be shorter, as substr stops at the end of the text. `piece` must not be
  // zero for a text that is not empty, or the loop would not move on.
  for (std::size_t at = 0; at < text.size(); at += piece) guess.Add(text.substr(at, piece));
  return guess.Finish();
}

// Every line and every byte of the text in exactly one run, in order.
void ExpectRunsCover(const std::vector<LineRun>& runs, std::string_view text) {
  // Both counters hold where the next run must begin, so a gap, an overlap or a wrong order fails
  // at the run where it occurs.
  std::size_t line = 0;
  std::size_t byte = 0;
  for (const LineRun& run : runs) {
    EXPECT_EQ(run.firstLine, line);
    EXPECT_EQ(run.firstByte, byte);
    line += run.lineCount;
    byte += run.byteCount;
  }
  EXPECT_EQ(byte, text.size());
  // A last line without a break counts too: "a\nb" has one break and two lines, "a\n" one of each,
  // and an empty text has no lines.
  EXPECT_EQ(line, static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) +
                      (text.empty() || text.back() == '\n' ? 0 : 1));
}

// Serves as input and as expectation: a stretch of lines to encode with a game, or a run the guess
// should return.
struct Part {
  Game game;
  std::size_t lines;
};

struct Case {
  const char* name;
  std::vector<Part> parts;  // the text, part by part
  std::size_t block;
  std::vector<Part> runs;  // the runs the guess gives
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Streamed : public testing::TestWithParam<Case> {};

TEST_P(Streamed, GivesTheRunsOfTheTextWhateverItsPieces) {
  const Case& c = GetParam();
  std::string text;
  std::size_t from = 0;
  for (const Part& part : c.parts) {
    text += Encoded(Prose(part.lines, from), part.game);
    from += part.lines;
  }
  // Pieces of one and of seven bytes end in the middle of lines and inserted syllables, and the
  // last size gives the text at once. The runs must be the same for the three.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, text.size()}) {
    SCOPED_TRACE(piece);
    const std::vector<LineRun> runs = Guessed(text, c.block, piece);
    ExpectRunsCover(runs, text);
    // Stops the test on a mismatch, because the loop below reads both lists by one index.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (std::size_t i = 0; i < runs.size(); ++i) {
      ASSERT_TRUE(runs[i].guess.Decided()) << i;
      EXPECT_EQ(runs[i].guess.candidates.front().game, c.runs[i].game) << i;
      EXPECT_EQ(runs[i].lineCount, c.runs[i].lines) << i;
    }
  }
}

// Forty lines in blocks of 300 or 500 bytes fill several blocks and must still give one run, so
// neighbouring blocks of the same game are joined. In the last two cases the runs must break
// exactly at the line where the game changes.
INSTANTIATE_TEST_SUITE_P(
    Texts, Streamed,
    testing::Values(Case{"OneBlock", {{kAtbash, 12}}, kGuessBlockBytes, {{kAtbash, 12}}},
                    Case{"ManyBlocksOneGame", {{kTemplate, 40}}, 500, {{kTemplate, 40}}},
                    Case{"PlainManyBlocks", {{NoGame{}, 40}}, 300, {{NoGame{}, 40}}},
                    // A block of 80 bytes is a line of prose: each block is of one game.
                    Case{"TwoGamesInTheirOwnBlocks",
                         {{kAtbash, 20}, {NoGame{}, 20}},
                         80,
                         {{kAtbash, 20}, {NoGame{}, 20}}},
                    Case{"ThreeGames",
                         {{kTemplate, 5}, {kAtbash, 7}, {NoGame{}, 3}},
                         80,
                         {{kTemplate, 5}, {kAtbash, 7}, {NoGame{}, 3}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Streamed, EmptyTextHasNoRuns) {
  StreamedGuess guess;
  EXPECT_TRUE(guess.Finish().empty());
  EXPECT_FALSE(guess.Mistake());
}

// Two bytes for each digit, so Digits(100) is 200 bytes without a letter, longer than two blocks
// of 80.
std::string Digits(std::size_t count) {
  std::string digits;
  for (std::size_t i = 0; i < count; ++i) digits += std::to_string(i % 10) + " ";
  return digits;
}

TEST(Streamed, BlocksTooShortToTellGoWithTheirNeighbours) {
  // A line cut into blocks, the first with two letters, which no game can be told by, the
  // others with none; and lines without letters before and after.
  const std::string text = Encoded(
      "12 34\n" + Prose(3) + Cp1251Of("да ") + Digits(100) + "\n" + Prose(3, 3) + "56\n78\n",
      kAtbash);
  const std::vector<LineRun> runs = Guessed(text, 80, text.size());
  ExpectRunsCover(runs, text);
  // One run means the undecided stretches took the game of the prose, even at the start and the
  // end of the text, where there is prose on one side only.
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_TRUE(runs[0].guess.Decided());
  EXPECT_EQ(runs[0].guess.candidates.front().game, kAtbash);
}

// Thirty lines joined by spaces make over 1,800 bytes even before encoding, several blocks of 300
// without a break. The long line and the three after it make the four lines expected.
TEST(Streamed, LineLongerThanABlockIsOneLine) {
  std::string line;
  for (int i = 0; i < 30; ++i) line += Cp1251Of(kLines[i % 6]) + " ";
  const std::string text = Encoded(line + "\n" + Prose(3), kTemplate);
  const std::vector<LineRun> runs = Guessed(text, 300, 64);
  ExpectRunsCover(runs, text);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].guess.candidates.front().game, kTemplate);
  EXPECT_EQ(runs[0].lineCount, 4u);
}

TEST(Streamed, NamesUtf8ReadAsCp1251) {
  StreamedGuess guess(64);
  // The UTF-8 bytes themselves, as reading them as code page 1251 leaves them.
  guess.Add("Встречаемся завтра у старой водокачки\n");
  // The first piece is 71 bytes, already more than the block of 64, and this adds 100 more. The
  // mistake is asked for without calling Finish.
  guess.Add(std::string(100, 'a'));
  ASSERT_TRUE(guess.Mistake());
  EXPECT_NE(guess.Mistake()->find("UTF-8"), std::string::npos);
  EXPECT_FALSE(StreamedGuess().Mistake());
}

struct UndoCase {
  const char* name;
  Game game;
};

class Undo : public testing::TestWithParam<UndoCase> {};

TEST_P(Undo, GivesTheTextBack) {
  const std::string text = Prose(3);
  std::string encoded = Encoded(text, GetParam().game);
  // UndoGame works in place, so the untouched prose is kept apart for the comparison. With NoGame
  // the text must come through unchanged.
  UndoGame(GetParam().game, encoded);
  EXPECT_EQ(encoded, text);
}

INSTANTIATE_TEST_SUITE_P(
    Games, Undo,
    testing::Values(UndoCase{"NoGame", NoGame{}}, UndoCase{"Template", kTemplate},
                    UndoCase{"ConsonantEcho",
                             InsertionGame{InsertMode::ConsonantEcho, Cp1251Of("а")}},
                    UndoCase{"Atbash", kAtbash},
                    UndoCase{"VowelSwap", SubstitutionGame{SubstituteMode::VowelSwap}}),
    [](const auto& info) { return std::string(info.param.name); });

// Plain prose lacks the syllables this insertion would have left after its vowels, so undoing it
// must throw instead of returning some shortened text.
TEST(Undo, RefusesWhatTheInsertionDidNotMake) {
  std::string text = Prose(1);
  EXPECT_THROW(UndoGame(kTemplate, text), TransformError);
}

}  // namespace
}  // namespace slovokrut
