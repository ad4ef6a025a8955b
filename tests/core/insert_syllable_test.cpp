/*
 * Checks the insertion games in both directions. InsertSyllable on a whole string is the
 * reference: the piecewise InsertSyllableInto must add up to the same bytes, and InsertionDecode
 * must turn them back into the source. A text that the given mode and syllable could not have
 * produced must be refused with a TransformError that tells the place, and must stay unchanged.
 * Texts are code page 1251 bytes and become UTF-8 for the messages and most comparisons.
 */
#include "core/games/insert_syllable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/letters.h"
#include "core/words/transform_error.h"
#include "tests/core/insertion_examples.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

constexpr InsertMode kInsertModes[] = {InsertMode::VowelTemplate, InsertMode::VowelEcho,
                                       InsertMode::ConsonantEcho};

std::string Inserted(std::string text, const std::string& syllable, InsertMode mode) {
  InsertSyllable(text, syllable, mode);
  return text;
}

// InsertionDecode works in place and returns the new length, so the leftover tail has to be cut
// off by resize. A refusal leaves as an exception before that.
std::string Decode(std::string text, const std::string& syllable, InsertMode mode) {
  text.resize(InsertionDecode(text.data(), text.size(), syllable, mode));
  return text;
}

class InsertSyllableExamples : public testing::TestWithParam<InsertionExample> {};

TEST_P(InsertSyllableExamples, GivesTheGameText) {
  const InsertionExample& c = GetParam();
  EXPECT_EQ(Utf8Of(Inserted(Cp1251Of(c.text), Cp1251Of(c.syllable), c.mode)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Examples, InsertSyllableExamples, testing::ValuesIn(kInsertionExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// Written forward in pieces into rooms of every size, the insertion is the whole text's, and
// a piece ends before a letter whose insertion it has no room for rather than cutting it.
TEST(InsertSyllable, InPiecesEqualsTheWholeText) {
  // Made by count, because a zero inside a literal would end it when it is read as a C string.
  const std::string zero(1, '\0');
  const std::string text = Cp1251Of("наша Ёлка, ёж; ЙОД") + zero + Cp1251Of("ъь юла") + "x 0";
  for (const InsertMode mode : kInsertModes) {
    for (const std::string& syllable :
         {std::string(), Cp1251Of("г"), Cp1251Of("гу"), Cp1251Of("стр")}) {
      std::string whole = text;
      InsertSyllable(whole, syllable, mode);
      // What a matched letter becomes.
      const std::size_t letter = GrowthPerLetter(syllable.size(), mode) + 1;
      // Starts at the smallest room that holds a matched letter with its insertion; with less,
      // such a letter could never be written. It ends one byte above the whole result, where a
      // single piece does the work.
      for (std::size_t room = letter; room <= whole.size() + 1; ++room) {
        std::string pieces;
        std::string out(room, '.');
        for (std::size_t at = 0; at < text.size();) {
          std::size_t produced = 0;
          const std::size_t done = InsertSyllableInto(std::string_view(text).substr(at), syllable,
                                                      mode, out.data(), room, produced);
          // Guards the loop too: with nothing consumed, at would stand still and the loop would
          // never end.
          ASSERT_GT(done, 0u);
          ASSERT_LE(produced, room);
          // Whatever is left would not fit: a letter with its insertion, or one byte more.
          if (at + done < text.size()) {
            // Cyrillic bytes lie above 0x7F and would be negative in a signed char.
            const auto next = static_cast<unsigned char>(text[at + done]);
            const std::size_t needed = IsMatched(next, mode) ? letter : 1;
            ASSERT_GT(produced + needed, room);
          }
          pieces.append(out, 0, produced);
          at += done;
        }
        ASSERT_EQ(Utf8Of(pieces), Utf8Of(whole))
            << "mode " << static_cast<int>(mode) << " syllable " << Utf8Of(syllable) << " room "
            << room;
      }
    }
  }
}

// Every byte, after letters of both classes and doubled, under every mode and a spread of
// syllables (every single byte among them), comes back from its insertion.
TEST(InsertionDecode, UndoesTheInsertionForEveryByte) {
  std::vector<std::string> syllables = {"",
                                        Cp1251Of("гу"),
                                        Cp1251Of("ст"),
                                        Cp1251Of("ая"),
                                        Cp1251Of("Ёё"),
                                        "x1 ",
                                        std::string(19, 'q'),
                                        Cp1251Of("агу") + std::string(16, 'z')};
  for (int b = 1; b < 256; ++b) syllables.emplace_back(1, static_cast<char>(b));
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  for (const InsertMode mode : kInsertModes) {
    for (const std::string& syllable : syllables) {
      // Values up to 255 put that byte, doubled, between letters; 256 is no byte but selects the
      // line that holds all the nonzero ones in order. Zero bytes have a test of their own.
      for (int b = 1; b <= 256; ++b) {
        const std::string line =
            b == 256 ? every
                     : Cp1251Of("на") + std::string(2, static_cast<char>(b)) + Cp1251Of("ш") + "x";
        const std::string encoded = Inserted(line, syllable, mode);
        ASSERT_EQ(Utf8Of(Decode(encoded, syllable, mode)), Utf8Of(line))
            << "mode " << static_cast<int>(mode) << " syllable " << Utf8Of(syllable) << " byte "
            << b;
      }
    }
  }
}

TEST(InsertionDecode, ZeroBytesPass) {
  // The zero lies between two insertions, so a decoder that stopped at it would leave the second
  // "аса" as it was.
  const std::string text = Cp1251Of("аса") + std::string(1, '\0') + Cp1251Of("аса");
  EXPECT_EQ(Decode(text, Cp1251Of("с"), InsertMode::VowelEcho),
            Cp1251Of("а") + std::string(1, '\0') + Cp1251Of("а"));
}

struct NotAnInsertion {
  const char* name;
  InsertMode mode;
  const char* syllable;
  const char* text;
  // Counted from 1 and pointing at the letter, not at the wrong byte after it: in "нагашаг" the
  // second source vowel is number 6, and only "г" follows it where "га" should.
  std::size_t column;
  const char* letter;   // the matched letter at the column
  const char* follows;  // what the insertion puts after it
};

void PrintTo(const NotAnInsertion& c, std::ostream* os) { *os << c.name; }

class NotAnInsertionCases : public testing::TestWithParam<NotAnInsertion> {};

TEST_P(NotAnInsertionCases, IsRefusedAtItsColumnAndLeftAsItWas) {
  const NotAnInsertion& c = GetParam();
  std::string text = Cp1251Of(c.text);
  const std::string before = text;
  try {
    InsertionDecode(text.data(), text.size(), Cp1251Of(c.syllable), c.mode);
    FAIL() << "no refusal";
  } catch (const TransformError& e) {
    EXPECT_EQ(e.column(), c.column);
    EXPECT_EQ(e.line(), 0u);
    EXPECT_EQ(e.what(), std::string("за буквой «") + c.letter + "» должно идти «" + c.follows +
                            "»: это не текст, зашифрованный этим режимом и слогом");
  }
  // Decoding is in place, yet a refusal must not leave half of it done: "нагашаг" has a valid "га"
  // before the place that fails, and that must still be there.
  EXPECT_EQ(text, before);
}

// The repeated letter must be the same letter in the same case: after "а" the template "гу" wants
// "га", so "агА" is refused at column 1. With a one-letter template the vowel alone has to follow.
INSTANTIATE_TEST_SUITE_P(
    Refusals, NotAnInsertionCases,
    testing::Values(
        NotAnInsertion{"template_cut_short", InsertMode::VowelTemplate, "гу", "нагашаг", 6, "а",
                       "га"},
        NotAnInsertion{"echo_other_syllable", InsertMode::VowelEcho, "с", "ата", 1, "а", "са"},
        NotAnInsertion{"echo_other_letter_repeated", InsertMode::VowelEcho, "с", "асо", 1, "а",
                       "са"},
        NotAnInsertion{"repeated_letter_keeps_its_case", InsertMode::VowelTemplate, "гу", "агА", 1,
                       "а", "га"},
        NotAnInsertion{"consonant_at_the_end", InsertMode::ConsonantEcho, "у", "ауБ", 3, "Б", "уБ"},
        NotAnInsertion{"one_letter_template_doubles", InsertMode::VowelTemplate, "г", "аб", 1, "а",
                       "а"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty template leaves vowels undoubled, so there is nothing to demand after them and "наша"
// passes unchanged.
TEST(InsertionDecode, AnEmptyTemplateSyllableInsertedNothing) {
  EXPECT_EQ(Utf8Of(Decode(Cp1251Of("наша"), "", InsertMode::VowelTemplate)), "наша");
}

}  // namespace
}  // namespace slovokrut
