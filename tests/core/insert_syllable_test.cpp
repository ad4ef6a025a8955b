#include "core/insert_syllable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/letters.h"
#include "core/transform_error.h"
#include "tests/core/cp1251_literals.h"

namespace slovokrut {
namespace {

struct Result {
  std::string text;
  std::string trace;
};

Result Insert(const std::string& text, const std::string& syllable, InsertMode mode,
              std::size_t capacity = 500) {
  std::vector<char> buffer(capacity, '\0');
  std::memcpy(buffer.data(), text.data(), text.size());
  Result r;
  InsertSyllable(buffer.data(), capacity, syllable.c_str(), mode,
                 [&r](std::string_view pieces) { r.trace += pieces; });
  r.text = buffer.data();
  return r;
}

// The insertion done step by step, with the gap opened before every matched letter.
std::string StepByStep(std::string text, const std::string& syllable, InsertMode mode) {
  std::vector<char> b(text.size() * (syllable.size() + 2) + 2, '\0');
  std::memcpy(b.data(), text.data(), text.size());
  const int n = static_cast<int>(syllable.size());
  const int s = mode == InsertMode::VowelTemplate ? n : n + 1;
  std::vector<char> syl(syllable.begin(), syllable.end());
  syl.push_back('\0');
  for (std::size_t i = 0; i < std::strlen(b.data());) {
    const auto c = static_cast<unsigned char>(b[i]);
    const bool match = mode == InsertMode::ConsonantEcho ? IsConsonant(c) : IsVowel(c);
    if (!match) {
      ++i;
      continue;
    }
    if (s > 1) OpenGap(b.data(), i + 1, s);
    if (s == 1) OpenGap(b.data(), i, 1);
    for (int k = 0; k < s; ++k) b[i + 1 + k] = syl[k];
    b[i + s] = static_cast<char>(c);
    i += s + 1;
  }
  return b.data();
}

struct Case {
  const char* name;
  const char* text;
  const char* syllable;
  InsertMode mode;
  const char* expected;
  const char* trace;
  int step;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"template", "наша", "гу", InsertMode::VowelTemplate, "нагашага", " а а", 2},
    {"vowel_echo", "наша", "с", InsertMode::VowelEcho, "насашаса", " а а", 2},
    {"consonant_echo", "наша", "у", InsertMode::ConsonantEcho, "нунашуша", " н ш", 2},
    {"template_one_letter_doubles", "наша", "г", InsertMode::VowelTemplate, "наашаа", " а а", 1},
    {"template_empty_unchanged_but_traced", "наша", "", InsertMode::VowelTemplate, "наша", " а а",
     0},
    {"vowel_echo_empty_doubles", "наша", "", InsertMode::VowelEcho, "наашаа", " а а", 1},
    {"consonant_echo_empty_doubles", "наша", "", InsertMode::ConsonantEcho, "ннашша", " н ш", 1},
    {"vowel_echo_two_letters", "кот", "ст", InsertMode::VowelEcho, "костот", " о", 3},
    {"adjacent_vowels", "ая", "гу", InsertMode::VowelTemplate, "агаягя", " а я", 2},
    {"yo_and_upper_case", "Ёлка", "гу", InsertMode::VowelTemplate, "ЁгЁлкага", " Ё а", 2},
    {"syllable_vowels_not_rescanned", "да", "оу", InsertMode::VowelEcho, "даоуа", " а", 3},
    {"consonant_echo_short_i_but_no_signs", "йъь", "о", InsertMode::ConsonantEcho, "йойъь", " й",
     2},
    {"consonant_echo_skips_vowels", "аоу", "о", InsertMode::ConsonantEcho, "аоу", "", 2},
    {"latin_digits_punctuation", "Hello, 123! aeiou", "гу", InsertMode::VowelTemplate,
     "Hello, 123! aeiou", "", 2},
    {"no_letters_still_sets_step", "", "абв", InsertMode::VowelEcho, "", "", 4},
};

class InsertSyllableCases : public testing::TestWithParam<Case> {};

TEST_P(InsertSyllableCases, GivesTheGameText) {
  const Case& c = GetParam();
  step = -7;
  const Result r = Insert(W(c.text), W(c.syllable), c.mode);
  EXPECT_EQ(U(r.text), c.expected);
  EXPECT_EQ(U(r.trace), c.trace);
  EXPECT_EQ(step, c.step);
}

INSTANTIATE_TEST_SUITE_P(Examples, InsertSyllableCases, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InsertSyllable, EqualsOpeningAGapBeforeEveryLetter) {
  // Letters of both classes, signs, Ё and bytes of no class.
  const std::string alphabet = W("аАеЁёйЙъьЫнНтш") + "x 0";
  std::mt19937 random(1251);
  for (int round = 0; round < 3000; ++round) {
    std::string text, syllable;
    for (int k = random() % 12; k > 0; --k) text += alphabet[random() % alphabet.size()];
    for (int k = random() % 5; k > 0; --k) syllable += alphabet[random() % alphabet.size()];
    for (const InsertMode mode :
         {InsertMode::VowelTemplate, InsertMode::VowelEcho, InsertMode::ConsonantEcho}) {
      ASSERT_EQ(U(Insert(text, syllable, mode).text), U(StepByStep(text, syllable, mode)))
          << "text " << U(text) << " syllable " << U(syllable) << " mode "
          << static_cast<int>(mode);
    }
  }
}

TEST(InsertSyllable, RefusesAResultThatDoesNotFitBeforeChangingAByte) {
  // "ааа" with "гу" grows by 2 per vowel to 9 bytes: 10 bytes of buffer hold it, 9 do not.
  EXPECT_EQ(U(Insert(W("ааа"), W("гу"), InsertMode::VowelTemplate, 10).text), "агаагаага");

  char buffer[9] = {};
  std::memcpy(buffer, W("ааа").data(), 3);
  std::string trace;
  try {
    InsertSyllable(buffer, sizeof buffer, W("гу").c_str(), InsertMode::VowelTemplate,
                   [&trace](std::string_view p) { trace += p; });
    FAIL() << "no refusal";
  } catch (const CapacityExceeded& e) {
    EXPECT_EQ(e.length(), 9u);
    EXPECT_EQ(e.limit(), 8u);
    EXPECT_STREQ(e.what(),
                 "после преобразования в строке было бы 9 символов, а помещается не больше 8");
  }
  EXPECT_EQ(U(std::string(buffer, 3)), "ааа");
  EXPECT_EQ(buffer[3], '\0');
  EXPECT_EQ(trace, "");
}

TEST(InsertSyllable, RefusesABufferWithoutTerminator) {
  char buffer[4] = {'x', 'y', 'z', 'w'};
  EXPECT_THROW(InsertSyllable(buffer, sizeof buffer, "", InsertMode::VowelEcho), CapacityExceeded);
  EXPECT_EQ(std::string(buffer, 4), "xyzw");
}

struct GapCase {
  const char* name;
  std::size_t position;
  int count;
  std::string expected;  // all 8 bytes of the buffer after the move
};

void PrintTo(const GapCase& c, std::ostream* os) { *os << c.name; }

class OpenGapCases : public testing::TestWithParam<GapCase> {};

TEST_P(OpenGapCases, MovesTheTailThroughTheTerminator) {
  char buffer[8] = {'a', 'b', 'c', '\0', '.', '.', '.', '.'};
  OpenGap(buffer, GetParam().position, GetParam().count);
  EXPECT_EQ(std::string(buffer, 8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, OpenGapCases,
    testing::Values(GapCase{"one_at_start", 0, 1, std::string("aabc\0...", 8)},
                    GapCase{"two_in_middle", 1, 2, std::string("abcbc\0..", 8)},
                    GapCase{"at_terminator", 3, 2, std::string("abc\0.\0..", 8)},
                    GapCase{"zero_moves_nothing", 1, 0, std::string("abc\0....", 8)},
                    GapCase{"negative_moves_nothing", 1, -3, std::string("abc\0....", 8)}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr InsertMode kInsertModes[] = {InsertMode::VowelTemplate, InsertMode::VowelEcho,
                                       InsertMode::ConsonantEcho};

std::string Decode(std::string text, const std::string& syllable, InsertMode mode) {
  text.resize(InsertionDecode(text.data(), text.size(), syllable, mode));
  return text;
}

// Every byte, after letters of both classes and doubled, under every mode and a spread of
// syllables (every single byte among them), comes back from its insertion.
// The whole-text form treats a zero byte as one more byte that is no letter, where the buffer
// form stops: each piece between zero bytes comes out as the buffer form makes it.
TEST(InsertSyllable, WholeTextEqualsTheBufferFormBetweenZeroBytes) {
  const std::string zero(1, '\0');
  const std::vector<std::string> texts = {"",
                                          W("наша"),
                                          zero,
                                          W("наша") + zero + W("каша"),
                                          zero + W("ёж") + zero + zero + W("Юла") + zero,
                                          std::string(600, 'x') + W("а")};
  for (const InsertMode mode : kInsertModes) {
    for (const std::string& syllable : {std::string(), W("г"), W("гу"), W("стр")}) {
      for (const std::string& text : texts) {
        std::string expected;
        std::size_t start = 0;
        for (std::size_t zeroAt; (zeroAt = text.find('\0', start)) != std::string::npos;
             start = zeroAt + 1) {
          expected += Insert(text.substr(start, zeroAt - start), syllable, mode, 4096).text + zero;
        }
        expected += Insert(text.substr(start), syllable, mode, 4096).text;
        std::string whole = text;
        InsertSyllable(whole, syllable, mode);
        ASSERT_EQ(U(whole), U(expected))
            << "mode " << static_cast<int>(mode) << " syllable " << U(syllable);
      }
    }
  }
}

// Written forward in pieces into rooms of every size, the insertion is the whole text's, and
// a piece ends before a letter whose insertion it has no room for rather than cutting it.
TEST(InsertSyllable, InPiecesEqualsTheWholeText) {
  const std::string zero(1, '\0');
  const std::string text = W("наша Ёлка, ёж; ЙОД") + zero + W("ъь юла") + "x 0";
  for (const InsertMode mode : kInsertModes) {
    for (const std::string& syllable : {std::string(), W("г"), W("гу"), W("стр")}) {
      std::string whole = text;
      InsertSyllable(whole, syllable, mode);
      // What a matched letter becomes.
      const std::size_t letter = GrowthPerLetter(syllable.size(), mode) + 1;
      for (std::size_t room = letter; room <= whole.size() + 1; ++room) {
        std::string pieces;
        std::string out(room, '.');
        for (std::size_t at = 0; at < text.size();) {
          std::size_t produced = 0;
          const std::size_t done = InsertSyllableInto(std::string_view(text).substr(at), syllable,
                                                      mode, out.data(), room, produced);
          ASSERT_GT(done, 0u);
          ASSERT_LE(produced, room);
          // Whatever is left would not fit: a letter with its insertion, or one byte more.
          if (at + done < text.size()) {
            const auto next = static_cast<unsigned char>(text[at + done]);
            const std::size_t needed = IsMatched(next, mode) ? letter : 1;
            ASSERT_GT(produced + needed, room);
          }
          pieces.append(out, 0, produced);
          at += done;
        }
        ASSERT_EQ(U(pieces), U(whole))
            << "mode " << static_cast<int>(mode) << " syllable " << U(syllable) << " room " << room;
      }
    }
  }
}

TEST(InsertionDecode, UndoesTheInsertionForEveryByte) {
  std::vector<std::string> syllables = {"",
                                        W("гу"),
                                        W("ст"),
                                        W("ая"),
                                        W("Ёё"),
                                        "x1 ",
                                        std::string(19, 'q'),
                                        W("агу") + std::string(16, 'z')};
  for (int b = 1; b < 256; ++b) syllables.emplace_back(1, static_cast<char>(b));
  std::string every;
  for (int b = 1; b < 256; ++b) every += static_cast<char>(b);
  for (const InsertMode mode : kInsertModes) {
    for (const std::string& syllable : syllables) {
      for (int b = 1; b <= 256; ++b) {
        const std::string line =
            b == 256 ? every : W("на") + std::string(2, static_cast<char>(b)) + W("ш") + "x";
        const std::string encoded = Insert(line, syllable, mode, 8192).text;
        ASSERT_EQ(U(Decode(encoded, syllable, mode)), U(line))
            << "mode " << static_cast<int>(mode) << " syllable " << U(syllable) << " byte " << b;
      }
    }
  }
}

TEST(InsertionDecode, ZeroTerminatedTextShrinksInPlace) {
  char buffer[16] = {};
  std::memcpy(buffer, W("нагашага").data(), 8);
  InsertionDecode(buffer, W("гу").c_str(), InsertMode::VowelTemplate);
  EXPECT_EQ(U(buffer), "наша");
}

TEST(InsertionDecode, ZeroBytesPass) {
  const std::string text = W("аса") + std::string(1, '\0') + W("аса");
  EXPECT_EQ(Decode(text, W("с"), InsertMode::VowelEcho), W("а") + std::string(1, '\0') + W("а"));
}

struct NotAnInsertion {
  const char* name;
  InsertMode mode;
  const char* syllable;
  const char* text;
  std::size_t column;
  const char* letter;   // the matched letter at the column
  const char* follows;  // what the insertion puts after it
};

void PrintTo(const NotAnInsertion& c, std::ostream* os) { *os << c.name; }

class NotAnInsertionCases : public testing::TestWithParam<NotAnInsertion> {};

TEST_P(NotAnInsertionCases, IsRefusedAtItsColumnAndLeftAsItWas) {
  const NotAnInsertion& c = GetParam();
  std::string text = W(c.text);
  const std::string before = text;
  try {
    InsertionDecode(text.data(), text.size(), W(c.syllable), c.mode);
    FAIL() << "no refusal";
  } catch (const TransformError& e) {
    EXPECT_EQ(e.column(), c.column);
    EXPECT_EQ(e.line(), 0u);
    EXPECT_EQ(e.what(), std::string("за буквой «") + c.letter + "» должно идти «" + c.follows +
                            "»: это не текст, зашифрованный этим режимом и слогом");
  }
  EXPECT_EQ(text, before);
}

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

TEST(InsertionDecode, AnEmptyTemplateSyllableInsertedNothing) {
  EXPECT_EQ(U(Decode(W("наша"), "", InsertMode::VowelTemplate)), "наша");
}

}  // namespace
}  // namespace slovokrut
