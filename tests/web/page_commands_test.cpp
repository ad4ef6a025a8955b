/*
 * Runs the page's commands over fixed texts and compares what comes out: text, error, counts,
 * caret and verdict. The helpers wrap their arguments in a lambda that makes the command and hand
 * it to RunJob, which gives each call an output and a job of its own, so no test sees another's
 * state. Some tests check fixed answers, a parameterised one compares the quick path with the way
 * through code page 1251, and others check that cutting a text into stretches changes nothing. A
 * refusal shows as a non-empty error with an empty text.
 */
#include "web/page_commands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/repeat.h"
#include "tests/web/run_job.h"

namespace slovokrut::web {
namespace {

// The largest std::size_t, so no text is longer and one step can take it all.
constexpr std::size_t kWhole = std::u16string_view::npos;

using test::Repeat;

// The buttons' commands over a whole text, `stretch` units at a time.
Outcome Insert(InsertMode mode, std::u16string_view syllable, std::u16string_view source,
               Direction direction = Direction::Encode, Paths paths = Paths::Quick,
               std::size_t stretch = kWhole) {
  // The lambda refers to this call's parameters, which is enough because RunJob makes and runs the
  // command before it returns.
  return RunJob(
      source, [&] { return Command::Insert(mode, syllable, direction, paths); }, stretch);
}

Outcome Substitute(SubstituteMode mode, std::u16string_view source,
                   Direction direction = Direction::Encode, Paths paths = Paths::Quick,
                   std::size_t stretch = kWhole) {
  return RunJob(
      source, [&] { return Command::Substitute(mode, direction, paths); }, stretch);
}

Outcome FindAndReplace(std::u16string_view source, std::u16string_view find,
                       std::u16string_view replacement, std::size_t stretch = kWhole) {
  // Result::Replaces has the result take the place of the whole output, where the other helpers
  // leave the default of appending.
  return RunJob(
      source, [&] { return Command::FindAndReplace(find, replacement); }, stretch,
      Job::Result::Replaces);
}

// An Outcome with the words a guess gives beside its text, for which RunJob has no place.
struct Guessed : Outcome {
  std::string verdict;
};

Guessed Guess(std::u16string_view source, std::size_t stretch = kWhole) {
  Guessed guessed;
  // The command writes the verdict straight into `guessed` during the run, so only the Outcome
  // part is assigned afterwards. Assigning a whole Guessed here would wipe the verdict.
  static_cast<Outcome&>(guessed) = RunJob(
      source, [&] { return Command::Guess(guessed.verdict); }, stretch);
  return guessed;
}

struct Case {
  const char* name;
  std::u16string source;
  std::u16string expected;  ///< the text for the output box
  // A last line without a break counts, but nothing is counted after a final break: "наша" is 1
  // line, "на\r\nша\r\n" is 2 and an empty text 0.
  std::size_t lines;
};

// The lines the page hands back are the source text's own, each with its break, and the core
// transforms each whole, however long.
TEST(PageCommandsTest, InsertTakesTheTextsLinesWhole) {
  // With "гу" each vowel is followed by "г" and the same vowel again, so "наша" becomes
  // "нагашага". The strings with a zero character are built with their length, 5 units in and 9
  // out, as a bare literal would end at the zero.
  const Case cases[] = {
      {"empty text, no lines", u"", u"", 0},
      {"no break added after the last line", u"наша", u"нагашага", 1},
      {"CRLF breaks kept", u"на\r\nша\r\n", u"нага\r\nшага\r\n", 2},
      {"an empty line is a line", u"\n", u"\n", 1},
      {"empty lines inside stay", u"а\n\nя\n", u"ага\n\nягя\n", 3},
      {"longer than the window's line buffer", Repeat(u"а", 600) + u"\nя",
       Repeat(u"ага", 600) + u"\nягя", 2},
      {"characters outside the code page pass", u"☺ наша 😀", u"☺ нагашага 😀", 1},
      {"a zero character neither ends nor splits the line", std::u16string(u"на\0ша", 5),
       std::u16string(u"нага\0шага", 9), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = Insert(InsertMode::VowelTemplate, u"гу", c.source);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.text, c.expected);
    EXPECT_EQ(outcome.lines, c.lines);
  }
}

TEST(PageCommandsTest, SubstituteGoesPastZeroCharacters) {
  const Outcome outcome =
      Substitute(SubstituteMode::AlphabetReverse, std::u16string(u"Абв\0абв ☺", 9));
  // The length of 9 takes in the zero and what follows it: 3 letters, the zero, 3 letters, a space
  // and "☺". Case is kept, so "А" gives "Я" where "а" gives "я".
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.text, std::u16string(u"Яюэ\0яюэ ☺", 9));
}

TEST(PageCommandsTest, DecodingUndoesTheGames) {
  const Outcome inserted =
      Insert(InsertMode::VowelTemplate, u"гу", u"нагашага\n☺ ягя", Direction::Decode);
  EXPECT_EQ(inserted.error, "");
  EXPECT_EQ(inserted.text, u"наша\n☺ я");
  // Decoding takes "Р" back to "М" and "я" to "а", while "е" comes out as it went in.
  const Outcome swapped = Substitute(SubstituteMode::PairSwap, u"Ряря, е", Direction::Decode);
  EXPECT_EQ(swapped.error, "");
  EXPECT_EQ(swapped.text, u"Мама, е");
}

// Lines and columns count from 1, and columns start again on each line: in "МКС наша" the first
// "а" is the sixth character, and "ш" follows it where "га" should.
TEST(PageCommandsTest, DecodingNamesTheLineAndColumnOfWhatIsNoEncoding) {
  const Outcome outcome =
      Insert(InsertMode::VowelTemplate, u"гу", u"нагашага\nМКС наша", Direction::Decode);
  EXPECT_EQ(outcome.error,
            "строка 2, столбец 6: за буквой «а» должно идти «га»: это не текст, зашифрованный "
            "этим режимом и слогом");
  // The first line is a proper encoding, yet none of it stays: a refusal drops the whole result.
  EXPECT_EQ(outcome.text, u"");
}

TEST(PageCommandsTest, GuessDecodesAndSaysWhatItFound) {
  const std::u16string text = u"Встречаемся завтра ☺ у старой водокачки,\nпароль прежний 😀";
  const struct {
    const char* name;
    Outcome encoded;
    const char* verdict;
  } cases[] = {
      {"template", Insert(InsertMode::VowelTemplate, u"гу", text),
       "Угадано: «По-большому», слог «гу»"},
      {"consonant echo", Insert(InsertMode::ConsonantEcho, u"у", text),
       "Угадано: «Вставить» с сохранением согласной, слог «у»"},
      {"atbash", Substitute(SubstituteMode::AlphabetReverse, text), "Угадано: «Алф.Инверт»"},
  };
  for (const auto& c : cases) {
    // Both passes of the guess a stretch at a time, down to a unit.
    for (const std::size_t stretch : {kWhole, std::size_t{16}, std::size_t{1}}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(stretch));
      const Guessed outcome = Guess(c.encoded.text, stretch);
      EXPECT_EQ(outcome.error, "");
      EXPECT_EQ(outcome.text, text);
      // Two passes over the source still count each of its lines once.
      EXPECT_EQ(outcome.lines, 2u);
      EXPECT_EQ(outcome.verdict, c.verdict);
    }
  }
}

TEST(PageCommandsTest, GuessUndoesEachRunOfLinesByItsOwnGame) {
  const std::u16string lines =
      u"Встречаемся завтра у старой водокачки, пароль прежний: синий слон.\n"
      u"Поезд уходит рано утром, и опаздывать на него никому не советую.\n";
  // `lines` ends with a break, so each of the three parts starts on a new line and takes two: 1–2
  // plain, 3–4 reversed, 5–6 with the syllable. Those are the numbers the verdict gives.
  const std::u16string encoded = lines + Substitute(SubstituteMode::AlphabetReverse, lines).text +
                                 Insert(InsertMode::VowelTemplate, u"гу", lines).text;
  for (const std::size_t stretch : {kWhole, std::size_t{100}}) {
    SCOPED_TRACE(stretch);
    const Guessed outcome = Guess(encoded, stretch);
    EXPECT_EQ(outcome.error, "");
    // All three runs come back as the same two lines, the plain ones untouched.
    EXPECT_EQ(outcome.text, lines + lines + lines);
    EXPECT_EQ(outcome.lines, 6u);
    EXPECT_EQ(outcome.verdict,
              "Угадано по строкам: 1–2 — текст как есть; 3–4 — «Алф.Инверт»; 5–6 — "
              "«По-большому», слог «гу»");
  }
}

TEST(PageCommandsTest, GuessNamesUtf8ReadAsCp1251) {
  // Held as a plain Outcome, which leaves the verdict behind: a refusal is told by the error
  // alone.
  const Outcome outcome = Guess(u"Р­С‚Рѕ РЅРµ РєСЌС€-С„Р°Р№Р».\nРґР°", 8);
  EXPECT_EQ(outcome.error,
            "Не угадать: это текст в UTF-8, прочитанный как cp1251: «Р­С‚Рѕ» в нём — это «Это»");
  EXPECT_EQ(outcome.text, u"");
}

// Having nothing to undo is no refusal: the error stays empty, the verdict says why, and neither
// text nor lines reach the output.
TEST(PageCommandsTest, GuessAddsNoLinesForATextNoGameMadeOrNone) {
  const struct {
    const char* name;
    std::u16string source;
    const char* verdict;
  } cases[] = {
      {"no game's", u"Встречаемся завтра у старой водокачки, пароль прежний",
       "Текст не зашифрован ни одной из игр: расшифровывать нечего"},
      {"empty", u"", "Исходный текст пуст: угадывать нечего"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Guessed outcome = Guess(c.source);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.text, u"");
    EXPECT_EQ(outcome.lines, 0u);
    EXPECT_EQ(outcome.verdict, c.verdict);
  }
}

// "наша" can be read in two ways: as plain text, or as "на" with "шу" inserted, where "а" is
// followed by "ш" and "а". Nothing in so short a text decides between them, so both are named.
TEST(PageCommandsTest, GuessRefusesATextTooShortToTell) {
  const Outcome outcome = Guess(u"наша");
  EXPECT_EQ(outcome.error,
            "Не угадать: текст короткий или неоднозначный. Подходят: текст как есть; "
            "«По-большому», слог «шу»");
  EXPECT_EQ(outcome.text, u"");
}

// The source could be encoded, so the syllable alone causes the refusal. A character outside the
// code page is named by its code point even when it takes two UTF-16 units, as U+1F600 does, and a
// zero character is refused with words of its own.
TEST(PageCommandsTest, RefusesASyllableTheCodePageCannotHold) {
  const struct {
    std::u16string syllable;
    const char* error;
  } cases[] = {
      {u"☺", "слог «☺» не годится: знака «☺» (U+263A) нет в кодовой странице 1251"},
      {u"г😀", "слог «г😀» не годится: знака «😀» (U+1F600) нет в кодовой странице 1251"},
      {std::u16string(u"г\0у", 3), "слог «г\\x00у» не годится: в нём нулевой символ (U+0000)"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Insert(InsertMode::VowelEcho, c.syllable, u"наша");
    EXPECT_EQ(outcome.error, c.error);
    EXPECT_EQ(outcome.text, u"");
  }
}

// The commands that change letters one at a time go straight through the UTF-16 text; each
// must give what the way through code page 1251 gives, on the texts a page is given.
struct Game {
  // Also the last part of the test's name, so GoogleTest needs it unique and made of letters and
  // digits.
  const char* name;
  // Leaves open just the text and the path, so that one test body can run every game both ways.
  std::function<Outcome(std::u16string_view source, Paths paths)> run;
};

// GoogleTest finds this by argument lookup and prints the name in a failure in place of the
// struct's bytes.
void PrintTo(const Game& c, std::ostream* os) { *os << c.name; }

// The mode and syllable are captured by copy, since GoogleTest keeps the Game until the tests run,
// after this call has returned.
Game Insertion(const char* name, InsertMode mode, std::u16string syllable) {
  return {name, [mode, syllable](std::u16string_view source, Paths paths) {
            return Insert(mode, syllable, source, Direction::Encode, paths);
          }};
}

// The direction is a parameter here because a letter swap can decode any text. Insertion always
// encodes, for a text that is no encoding would be refused.
Game Substitution(const char* name, SubstituteMode mode, Direction direction) {
  return {name, [mode, direction](std::u16string_view source, Paths paths) {
            return Substitute(mode, source, direction, paths);
          }};
}

// Every unit of UTF-16 but the surrogates, each after a letter, a line every 64.
std::u16string EveryUnit() {
  std::u16string text;
  // The counter is wider than a unit: a char16_t would wrap from 0xFFFF to 0 and the loop would
  // never end.
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    if (u >= 0xD800 && u <= 0xDFFF) continue;
    text += u'ё';
    text += static_cast<char16_t>(u);
    // Zero is a multiple of 64 too, so the first line holds a single pair. U+000A, when its turn
    // comes, breaks a line as well.
    if (u % 64 == 0) text += u'\n';
  }
  return text;
}

class PageQuickPath : public testing::TestWithParam<Game> {};

// The general path's result is the reference, so a new game needs only an entry in the list below.
// Every game must accept all these texts, as the quick run's error has to be empty.
TEST_P(PageQuickPath, GivesWhatTheWayThroughTheCodePageGives) {
  const std::u16string texts[] = {
      u"",
      u"\n",
      u"Ёлка и Йошкар-Ола: подъезд, объём, ЪЬ ъь, ёж\nHello, World! 2025 год, 7 дней\n"
      u"Тарелка и плита ☺ 😀 конец\nбез разрыва в конце",
      u"ещё\n\n\nи ещё\n",
      std::u16string(u"на\0ша\0\n\0", 8),
      // Lone surrogates, which a text box may hold: each kept as it is.
      std::u16string{u'я', 0xD800, u'я', 0xDFFF, 0xDC00, 0xD83D},
      Repeat(u"мама мыла раму ", 5000),
      EveryUnit(),
  };
  for (const std::u16string& text : texts) {
    SCOPED_TRACE(testing::Message() << "text of " << text.size() << " units");
    const Outcome quick = GetParam().run(text, Paths::Quick);
    const Outcome general = GetParam().run(text, Paths::GeneralOnly);
    EXPECT_EQ(quick.error, "");
    EXPECT_EQ(quick.text, general.text);
    EXPECT_EQ(quick.lines, general.lines);
  }
}

// The syllables cover the edges: none at all, one of twenty letters, and one of characters that
// code page 1251 holds in a byte each though their UTF-16 values lie far apart, such as "—" and
// "€".
INSTANTIATE_TEST_SUITE_P(
    Commands, PageQuickPath,
    testing::Values(
        Insertion("VowelTemplate", InsertMode::VowelTemplate, u"гу"),
        Insertion("VowelEcho", InsertMode::VowelEcho, u"с"),
        Insertion("ConsonantEcho", InsertMode::ConsonantEcho, u"у"),
        Insertion("EmptySyllable", InsertMode::VowelTemplate, u""),
        Insertion("LongSyllable", InsertMode::VowelEcho, u"абвгдеёжзийклмнопрст"),
        Insertion("SyllableOfOtherCharacters", InsertMode::ConsonantEcho, u"—€ ok"),
        Substitution("PairSwap", SubstituteMode::PairSwap, Direction::Encode),
        Substitution("PairSwapDecode", SubstituteMode::PairSwap, Direction::Decode),
        Substitution("AlphabetReverse", SubstituteMode::AlphabetReverse, Direction::Encode),
        Substitution("AlphabetReverseDecode", SubstituteMode::AlphabetReverse, Direction::Decode),
        Substitution("VowelSwap", SubstituteMode::VowelSwap, Direction::Encode),
        Substitution("VowelSwapDecode", SubstituteMode::VowelSwap, Direction::Decode),
        Substitution("ConsonantSwap", SubstituteMode::ConsonantSwap, Direction::Encode),
        Substitution("ConsonantSwapDecode", SubstituteMode::ConsonantSwap, Direction::Decode)),
    [](const auto& info) { return std::string(info.param.name); });

// Search ignores case, so "Та", "та" and "ТА" make 3. The caret stands after the last replacement,
// counted in the result: "ляйрелка и плиляй" is 17 units, the break makes 18 and the last "ляй"
// 21. With nothing replaced it stays at 0.
TEST(PageCommandsTest, FindAndReplaceEndsAsTheWindowDoes) {
  const struct {
    const char* name;
    std::u16string find;
    std::u16string replacement;
    std::u16string expected;
    std::size_t replaced;
    std::size_t caret;
  } cases[] = {
      {"the presets", u"та", u"ляй", u"ляйрелка и плиляй\nляй", 3, 21},
      {"a replacement that holds the find text", u"та", u"Та", u"Тарелка и плиТа\nТа", 3, 18},
      {"an empty replacement deletes", u"та", u"", u"релка и пли\n", 3, 12},
      {"an empty find text replaces nothing", u"", u"ляй", u"Тарелка и плита\nТА", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome outcome = FindAndReplace(u"Тарелка и плита\nТА", c.find, c.replacement);
    EXPECT_EQ(outcome.error, "");
    EXPECT_EQ(outcome.text, c.expected);
    // These are the source's lines: deleting "ТА" leaves the second one empty, and it still
    // counts.
    EXPECT_EQ(outcome.lines, 2u);
    EXPECT_EQ(outcome.replaced, c.replaced);
    EXPECT_EQ(outcome.caret, c.caret);
  }
}

TEST(PageCommandsTest, FindAndReplaceThatNeverEndsIsRefusedNamingItsLine) {
  // Each "ббаа" makes a new "аб" with the "а" before it.
  const Outcome outcome = FindAndReplace(u"та\nааб\nб", u"аб", u"ббаа");
  // rfind from position 0 tests the beginning only, which leaves the number after these words
  // open.
  EXPECT_EQ(outcome.error.rfind("строка 2: Замена остановлена после ", 0), 0u) << outcome.error;
  EXPECT_NE(outcome.error.find("каждая замена снова создаёт искомый текст"), std::string::npos)
      << outcome.error;
  EXPECT_EQ(outcome.text, u"");
}

TEST(PageCommandsTest, FindAndReplaceThatEndsAfterManyPassesIsCarriedOut) {
  // Each "ба" moves one "а" a place left: 4,900 passes over a line among others.
  const Outcome outcome =
      FindAndReplace(u"а\n" + Repeat(u"б", 70) + Repeat(u"а", 70) + u"\nб", u"ба", u"аб");
  EXPECT_EQ(outcome.error, "");
  EXPECT_EQ(outcome.text, u"а\n" + Repeat(u"а", 70) + Repeat(u"б", 70) + u"\nб");
  // Each of 70 "а" has to pass each of 70 "б": 70 × 70 = 4,900 replacements.
  EXPECT_EQ(outcome.replaced, 4900u);
}

// A command run a stretch of lines at a time gives what it gives the whole text, and a refusal
// names the line counted over every stretch.
TEST(PageCommandsTest, StretchesOfLinesGiveTheWholeTextsResult) {
  const std::u16string text = u"Тарелка и плита\nнаша таня\n\nТА та ☺ 😀\nконец без разрыва";
  const std::function<Outcome(std::size_t)> commands[] = {
      [&](std::size_t stretch) {
        return Insert(InsertMode::VowelTemplate, u"гу", text, Direction::Encode, Paths::Quick,
                      stretch);
      },
      [&](std::size_t stretch) {
        return Insert(InsertMode::ConsonantEcho, u"у", text, Direction::Encode, Paths::GeneralOnly,
                      stretch);
      },
      [&](std::size_t stretch) {
        return Substitute(SubstituteMode::PairSwap, text, Direction::Decode, Paths::Quick, stretch);
      },
      [&](std::size_t stretch) { return FindAndReplace(text, u"та", u"ляй", stretch); },
  };
  for (const auto& command : commands) {
    const Outcome whole = command(kWhole);
    // Two failed runs would agree with each other, so the whole run must succeed before it serves
    // as the measure.
    ASSERT_EQ(whole.error, "");
    // The first line is 16 units with its break: 7 falls inside it, 16 right at its end and 17
    // just past it, while 30 reaches into the fourth line.
    for (const std::size_t stretch : {1, 2, 7, 16, 17, 30}) {
      SCOPED_TRACE(testing::Message() << "stretch " << stretch);
      const Outcome stretched = command(stretch);
      EXPECT_EQ(stretched.error, "");
      EXPECT_EQ(stretched.text, whole.text);
      EXPECT_EQ(stretched.lines, 5u);
      EXPECT_EQ(stretched.replaced, whole.replaced);
      // The caret is a place in the whole result, not in the stretch where the last replacement
      // was made.
      EXPECT_EQ(stretched.caret, whole.caret);
    }
  }
  // With a stretch of 1 the refusal comes after earlier steps have gone well, and their lines must
  // still be counted in the number and left out of the text.
  for (const std::size_t stretch : {std::size_t{1}, std::size_t{5}, kWhole}) {
    const Outcome refused = Insert(InsertMode::VowelTemplate, u"гу", u"нагашага\n\nягя\nМКС наша",
                                   Direction::Decode, Paths::Quick, stretch);
    EXPECT_EQ(refused.error.rfind("строка 4, столбец 6: ", 0), 0u) << refused.error;
    EXPECT_EQ(refused.text, u"");
  }
}

}  // namespace
}  // namespace slovokrut::web
