// The insertion over the window's buffer, whose text ends at its length: its trace and step,
// its refusals, and its text against the whole text's form and against the insertion done a
// gap at a time.

#include "core/window/buffer_forms.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "core/text/letters.h"
#include "core/window/capacity_exceeded.h"
#include "core/words/transform_error.h"
#include "tests/core/insertion_examples.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut::window {
namespace {

struct Result {
  std::string text;
  std::string trace;
  std::size_t step = 0;
};

Result Insert(const std::string& text, const std::string& syllable, InsertMode mode,
              std::size_t capacity = 500) {
  std::vector<char> buffer(capacity, '\0');
  std::memcpy(buffer.data(), text.data(), text.size());
  Result r;
  const BufferText done = InsertSyllable(buffer.data(), text.size(), capacity, syllable, mode,
                                         [&r](std::string_view pieces) { r.trace += pieces; });
  r.step = done.step;
  r.text.assign(buffer.data(), done.length);
  EXPECT_EQ(buffer[done.length], '\0');
  return r;
}

std::string Inserted(std::string text, const std::string& syllable, InsertMode mode) {
  slovokrut::InsertSyllable(text, syllable, mode);
  return text;
}

// The oracle's own tool, kept here and nowhere else: moves the tail of the zero-terminated
// `buffer` from `position` on `count` places right, through its terminator. The caller
// guarantees room for the moved terminator.
void OpenGap(char* buffer, std::size_t position, int count) {
  if (count <= 0) return;
  const std::size_t len = std::strlen(buffer);
  if (position > len) return;
  // Everything from position through the terminator moves, last byte first.
  std::memmove(buffer + position + count, buffer + position, len - position + 1);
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

class BufferInsertSyllableCases : public testing::TestWithParam<InsertionExample> {};

TEST_P(BufferInsertSyllableCases, GivesTheGameTextItsTraceAndStep) {
  const InsertionExample& c = GetParam();
  const Result r = Insert(Cp1251Of(c.text), Cp1251Of(c.syllable), c.mode);
  EXPECT_EQ(Utf8Of(r.text), c.expected);
  EXPECT_EQ(Utf8Of(r.trace), c.trace);
  EXPECT_EQ(r.step, c.step);
}

INSTANTIATE_TEST_SUITE_P(Examples, BufferInsertSyllableCases, testing::ValuesIn(kInsertionExamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BufferInsertSyllable, EqualsOpeningAGapBeforeEveryLetter) {
  // Letters of both classes, signs, Ё and bytes of no class.
  const std::string alphabet = Cp1251Of("аАеЁёйЙъьЫнНтш") + "x 0";
  std::mt19937 random(1251);
  for (int round = 0; round < 3000; ++round) {
    std::string text, syllable;
    for (int k = random() % 12; k > 0; --k) text += alphabet[random() % alphabet.size()];
    for (int k = random() % 5; k > 0; --k) syllable += alphabet[random() % alphabet.size()];
    for (const InsertMode mode :
         {InsertMode::VowelTemplate, InsertMode::VowelEcho, InsertMode::ConsonantEcho}) {
      ASSERT_EQ(Utf8Of(Insert(text, syllable, mode).text), Utf8Of(StepByStep(text, syllable, mode)))
          << "text " << Utf8Of(text) << " syllable " << Utf8Of(syllable) << " mode "
          << static_cast<int>(mode);
    }
  }
}

TEST(BufferInsertSyllable, RefusesAResultThatDoesNotFitBeforeChangingAByte) {
  // "ааа" with "гу" grows by 2 per vowel to 9 bytes: 10 bytes of buffer hold it, 9 do not.
  EXPECT_EQ(Utf8Of(Insert(Cp1251Of("ааа"), Cp1251Of("гу"), InsertMode::VowelTemplate, 10).text),
            "агаагаага");

  char buffer[9] = {};
  std::memcpy(buffer, Cp1251Of("ааа").data(), 3);
  std::string trace;
  try {
    InsertSyllable(buffer, 3, sizeof buffer, Cp1251Of("гу"), InsertMode::VowelTemplate,
                   [&trace](std::string_view p) { trace += p; });
    FAIL() << "no refusal";
  } catch (const CapacityExceeded& e) {
    EXPECT_EQ(e.length(), 9u);
    EXPECT_EQ(e.limit(), 8u);
    EXPECT_STREQ(e.what(),
                 "после преобразования в строке было бы 9 символов, а помещается не больше 8");
  }
  EXPECT_EQ(Utf8Of(std::string(buffer, 3)), "ааа");
  EXPECT_EQ(buffer[3], '\0');
  EXPECT_EQ(trace, "");
}

TEST(BufferInsertSyllable, RefusesATextThatLeavesNoRoomForTheZeroAfterIt) {
  char buffer[4] = {'x', 'y', 'z', 'w'};
  EXPECT_THROW(InsertSyllable(buffer, 4, sizeof buffer, "", InsertMode::VowelEcho),
               CapacityExceeded);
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

// A zero byte is one more byte that is no letter, in the buffer form as in the whole text's:
// nothing after it is lost.
TEST(BufferInsertSyllable, EqualsTheWholeTextsFormZeroBytesIncluded) {
  const std::string zero(1, '\0');
  const std::vector<std::string> texts = {
      "",
      Cp1251Of("наша"),
      zero,
      Cp1251Of("наша") + zero + Cp1251Of("каша"),
      zero + Cp1251Of("ёж") + zero + zero + Cp1251Of("Юла") + zero,
      std::string(600, 'x') + Cp1251Of("а")};
  for (const InsertMode mode : kInsertModes) {
    for (const std::string& syllable : {std::string(), Cp1251Of("г"), Cp1251Of("гу"),
                                        Cp1251Of("стр"), Cp1251Of("г") + zero + Cp1251Of("у")}) {
      for (const std::string& text : texts) {
        const std::string whole = Inserted(text, syllable, mode);
        ASSERT_EQ(Utf8Of(Insert(text, syllable, mode, 4096).text), Utf8Of(whole))
            << "mode " << static_cast<int>(mode) << " syllable " << Utf8Of(syllable);
      }
    }
  }
}

}  // namespace
}  // namespace slovokrut::window
