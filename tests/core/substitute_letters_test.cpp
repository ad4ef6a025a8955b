/*
 * Checks the four substitution modes against worked examples and against rules tested byte by
 * byte. Example texts are written as UTF-8, turned into code page 1251 by Cp1251Of, run through
 * the table of a mode, and turned back by Utf8Of so that failures can be read. The later tests
 * look at the tables themselves: what they keep, how many letters they change, how they combine,
 * and how InverseTable undoes them. The last group reads the same tables as lists of letter pairs.
 * Я and the other letters are single bytes here, so indexing a table takes an unsigned byte.
 */
#include "core/games/substitute_letters.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/letters.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

// Loops over this array cover a mode only if it is listed here, so a new mode has to be added by
// hand.
constexpr SubstituteMode kModes[] = {SubstituteMode::PairSwap, SubstituteMode::AlphabetReverse,
                                     SubstituteMode::VowelSwap, SubstituteMode::ConsonantSwap};

// Takes the text by value because SubstituteLetters changes its argument in place; the caller's
// string stays as it was and can serve as the expected value.
std::string Substitute(std::string text, SubstituteMode mode) {
  SubstituteLetters(text, TableFor(mode));
  return text;
}

// Builds the 66 letters, upper and lower case side by side. Positions start at 1, since
// AlphabetPosition gives 0 for a byte that is no letter.
std::string AllLetters() {
  std::string s;
  for (int p = 1; p <= kAlphabetSize; ++p) {
    s += static_cast<char>(LetterAt(p, LetterCase::Upper));
    s += static_cast<char>(LetterAt(p, LetterCase::Lower));
  }
  return s;
}

// One named row of the example table; text and expected are UTF-8, and name becomes the suffix of
// the test's name.
struct Example {
  const char* name;
  SubstituteMode mode;
  const char* text;
  const char* expected;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the row's name when it
// prints a parameter.
void PrintTo(const Example& c, std::ostream* os) { *os << c.name; }

class SubstituteExamples : public testing::TestWithParam<Example> {};

TEST_P(SubstituteExamples, GivesTheCipherText) {
  const Example& e = GetParam();
  EXPECT_EQ(Utf8Of(Substitute(Cp1251Of(e.text), e.mode)), e.expected);
}

// The reversal sends position p to 34 - p: А (1) goes to Я (33), Е (6) to Ъ (28), and П (17) to
// itself. The "ая" row shows that a byte is looked up once: replacing а by я and then я by а over
// the whole text would give "аа" instead of "яа". In the vowel row э becomes е while the е already
// there stays, so the two can no longer be told apart.
INSTANTIATE_TEST_SUITE_P(
    Examples, SubstituteExamples,
    testing::Values(
        Example{"reverse_upper", SubstituteMode::AlphabetReverse, "АБВ", "ЯЮЭ"},
        Example{"reverse_lower", SubstituteMode::AlphabetReverse, "абв", "яюэ"},
        Example{"reverse_fixed_and_pairs", SubstituteMode::AlphabetReverse, "ПпХхЕЁОЙ", "ПпЙйЪЩРХ"},
        Example{"reverse_no_chain", SubstituteMode::AlphabetReverse, "ая", "яа"},
        Example{"pair_swap", SubstituteMode::PairSwap, "Мама мыла раму", "Ряря рися мярю"},
        Example{"vowel_swap", SubstituteMode::VowelSwap, "Съешь эти", "Съешь еты"},
        Example{"consonant_swap", SubstituteMode::ConsonantSwap, "йод объять", "йоц ощьякъ"}),
    [](const auto& info) { return std::string(info.param.name); });

// Byte 0 is left out of this string; the loop starts at 1. Latin letters have no position in this
// alphabet, so "Hello, 123!" must pass as well.
TEST(SubstituteLetters, NonLettersPassEveryModeUnchanged) {
  std::string others;
  for (int b = 1; b < 256; ++b) {
    if (AlphabetPosition(static_cast<unsigned char>(b)) == 0) others += static_cast<char>(b);
  }
  for (const SubstituteMode mode : kModes) {
    EXPECT_EQ(Substitute(others, mode), others) << static_cast<int>(mode);
    EXPECT_EQ(Substitute("Hello, 123!", mode), "Hello, 123!");
  }
}

TEST(SubstituteLetters, TablesKeepCaseAndClassAndNeverMapToZero) {
  for (const SubstituteMode mode : kModes) {
    const SubstitutionTable& table = TableFor(mode);
    for (int b = 0; b < 256; ++b) {
      const auto from = static_cast<unsigned char>(b);
      const unsigned char to = table[from];
      SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(mode) << " byte " << b);
      EXPECT_EQ(CaseOf(to), CaseOf(from));
      // Only byte 0 is excused: a letter or sign that turned into zero would cut short a text read
      // up to its terminator.
      if (b != 0) {
        EXPECT_NE(to, 0);
      }
      // The reversal is left out because it mixes the classes: Б, a consonant, goes to Ю, a vowel.
      if (mode != SubstituteMode::AlphabetReverse) {
        EXPECT_EQ(IsVowel(to), IsVowel(from));
        EXPECT_EQ(IsConsonant(to), IsConsonant(from));
      }
    }
  }
}

// Counts the bytes that a table changes. VowelSwap has four two-way swaps and Э→Е, so 9 letters in
// two cases give 18; ConsonantSwap has 11 swaps, so 22 letters give 44; PairSwap is the sum, 62.
TEST(SubstituteLetters, TablesNameTheLettersOfTheirPart) {
  struct Size {
    SubstituteMode mode;
    int entries;
  };
  for (const auto [mode, entries] :
       {Size{SubstituteMode::PairSwap, 62}, Size{SubstituteMode::AlphabetReverse, 66},
        Size{SubstituteMode::VowelSwap, 18}, Size{SubstituteMode::ConsonantSwap, 44}}) {
    int changed = 0;
    const SubstitutionTable& table = TableFor(mode);
    for (int b = 0; b < 256; ++b) changed += table[b] != b;
    // П maps to itself under the reversal but is still one of its 66 entries.
    if (mode == SubstituteMode::AlphabetReverse) changed += 2;
    EXPECT_EQ(changed, entries) << static_cast<int>(mode);
  }
}

TEST(SubstituteLetters, AlphabetReverseTwiceRestoresAnyText) {
  // The space after \x98 ends the hex escape; without it the e of "end" would be read as another
  // hex digit.
  std::string text = AllLetters() + " 0x98:\x98 end";
  EXPECT_EQ(Substitute(Substitute(text, SubstituteMode::AlphabetReverse),
                       SubstituteMode::AlphabetReverse),
            text);
}

// Э goes to Е, and Е has no entry that moves it, so a second pass leaves Е. The consonant half
// consists of two-way swaps alone and restores every letter.
TEST(SubstituteLetters, PairSwapTwiceRestoresAllButEWhichComesBackAsYe) {
  const std::string letters = AllLetters();
  std::string expected = letters;
  for (char& c : expected) {
    // The expected text is changed byte by byte; an Э turned into Е here does not match the second
    // test, so the two replacements cannot chain.
    if (c == Cp1251Of("Э")[0]) c = Cp1251Of("Е")[0];
    if (c == Cp1251Of("э")[0]) c = Cp1251Of("е")[0];
  }
  for (const SubstituteMode mode : {SubstituteMode::PairSwap, SubstituteMode::VowelSwap}) {
    EXPECT_EQ(Utf8Of(Substitute(Substitute(letters, mode), mode)), Utf8Of(expected));
  }
  EXPECT_EQ(
      Substitute(Substitute(letters, SubstituteMode::ConsonantSwap), SubstituteMode::ConsonantSwap),
      letters);
}

// The halves touch different letters: а becomes я in the vowel table and the consonant table
// leaves it, while м passes the vowel table and becomes р in the consonant one. A change to one
// half must therefore be made in PairSwap too.
TEST(SubstituteLetters, PairSwapIsVowelSwapThenConsonantSwap) {
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    EXPECT_EQ(TableFor(SubstituteMode::PairSwap)[c],
              TableFor(SubstituteMode::ConsonantSwap)[TableFor(SubstituteMode::VowelSwap)[c]])
        << b;
  }
}

// Й moves under neither half, and so not under PairSwap. Ъ and Ь belong to the consonant half,
// although they are neither vowels nor consonants in sound.
TEST(SubstituteLetters, HalvesLeaveTheOtherClassAlone) {
  const std::string consonantsAndSigns = Cp1251Of("БбЙйЪъЬьЩщ");
  EXPECT_EQ(Substitute(consonantsAndSigns, SubstituteMode::VowelSwap), consonantsAndSigns);
  const std::string vowelsAndShortI = Cp1251Of("АаЕеЁёЭэЙй");
  EXPECT_EQ(Substitute(vowelsAndShortI, SubstituteMode::ConsonantSwap), vowelsAndShortI);
  EXPECT_EQ(Utf8Of(Substitute(Cp1251Of("ЙйЪь"), SubstituteMode::PairSwap)), "ЙйЬъ");
}

// Every byte goes back to itself through the inverse table, but for Э and э under the tables
// that send them on to Е and е: those come back as Е and е.
TEST(InverseTable, UndoesTheTableForEveryByte) {
  for (const SubstituteMode mode : kModes) {
    const bool losesE = mode == SubstituteMode::PairSwap || mode == SubstituteMode::VowelSwap;
    for (int b = 0; b < 256; ++b) {
      std::string expected(1, static_cast<char>(b));
      // The expected byte is adjusted before the round trip, and only for the modes that merge Э
      // into Е.
      if (losesE && expected == Cp1251Of("Э")) expected = Cp1251Of("Е");
      if (losesE && expected == Cp1251Of("э")) expected = Cp1251Of("е");
      const unsigned char encoded = TableFor(mode)[static_cast<unsigned char>(b)];
      EXPECT_EQ(std::string(1, static_cast<char>(InverseTable(mode)[encoded])), expected)
          << "mode " << static_cast<int>(mode) << " byte " << b;
    }
  }
}

// Both Е and Э encode to Е, so the inverse has to choose one source, and it must choose the letter
// that did not move.
TEST(InverseTable, KeepsEAndYeWhereTheyHaveTwoSources) {
  for (const SubstituteMode mode : {SubstituteMode::PairSwap, SubstituteMode::VowelSwap}) {
    // Plain char may be signed: Е is 0xC5, which would be -59 as an index, and the mask brings it
    // back to 197.
    EXPECT_EQ(
        Utf8Of(std::string(1, static_cast<char>(InverseTable(mode)[Cp1251Of("Е")[0] & 0xFF]))),
        "Е");
    EXPECT_EQ(
        Utf8Of(std::string(1, static_cast<char>(InverseTable(mode)[Cp1251Of("е")[0] & 0xFF]))),
        "е");
  }
}

// Since 34 - (34 - p) = p, the two tables must be equal entry by entry.
TEST(InverseTable, AtbashIsItsOwnInverse) {
  EXPECT_EQ(InverseTable(SubstituteMode::AlphabetReverse),
            TableFor(SubstituteMode::AlphabetReverse));
}

// One mode and its full listing: upper-case pairs parted by single spaces, "↔" for a swap that
// runs both ways and "→" for one that does not.
struct Swaps {
  const char* name;
  SubstituteMode mode;
  const char* swaps;
};

void PrintTo(const Swaps& c, std::ostream* os) { *os << c.name; }

class LetterSwapsCases : public testing::TestWithParam<Swaps> {};

// What the command line's --help lists, and the manual pages with it.
TEST_P(LetterSwapsCases, NameEachPairOnceInTheOrderOfTheAlphabet) {
  std::string words;
  // A two-way pair is listed at its earlier letter only, so А↔Я does not return as Я↔А.
  for (const LetterSwap& swap : LetterSwaps(TableFor(GetParam().mode))) {
    if (!words.empty()) words += ' ';
    words += Utf8Of(std::string{static_cast<char>(swap.from)}) + (swap.both ? "↔" : "→") +
             Utf8Of(std::string{static_cast<char>(swap.to)});
  }
  EXPECT_EQ(words, GetParam().swaps);
}

// П is missing under the reversal because it maps to itself, which leaves 16 pairs. Э→Е has a
// one-way arrow since Е does not lead back to Э.
INSTANTIATE_TEST_SUITE_P(
    Modes, LetterSwapsCases,
    testing::Values(Swaps{"PairSwap", SubstituteMode::PairSwap,
                          "А↔Я Б↔Щ В↔Ш Г↔Ч Д↔Ц Ё↔О Ж↔Х З↔Ф И↔Ы К↔Т Л↔С М↔Р Н↔П У↔Ю Ъ↔Ь Э→Е"},
                    Swaps{"AlphabetReverse", SubstituteMode::AlphabetReverse,
                          "А↔Я Б↔Ю В↔Э Г↔Ь Д↔Ы Е↔Ъ Ё↔Щ Ж↔Ш З↔Ч И↔Ц Й↔Х К↔Ф Л↔У М↔Т Н↔С О↔Р"},
                    Swaps{"VowelSwap", SubstituteMode::VowelSwap, "А↔Я Ё↔О И↔Ы У↔Ю Э→Е"},
                    Swaps{"ConsonantSwap", SubstituteMode::ConsonantSwap,
                          "Б↔Щ В↔Ш Г↔Ч Д↔Ц Ж↔Х З↔Ф К↔Т Л↔С М↔Р Н↔П Ъ↔Ь"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut
