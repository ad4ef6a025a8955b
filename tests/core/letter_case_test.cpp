/*
 * Checks case folding and the search built to ignore case, for single bytes of the code page and
 * for Unicode characters alike. The folding test walks through every byte value and works out the
 * expected result by itself from the alphabet helpers. The search test takes its rows from a table
 * and runs each on bytes, then on the same text decoded to UTF-16.
 */
#include "core/letter_case.h"

#include <gtest/gtest.h>

#include <string>

#include "core/cp1251.h"
#include "core/letters.h"
#include "tests/core/cp1251_literals.h"

namespace slovokrut {
namespace {

TEST(FoldCase, PairsOnlyRussianAndLatinLetters) {
  // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
  // loop.
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
    unsigned char expected = c;
    if (c >= 'A' && c <= 'Z') expected = static_cast<unsigned char>(c + 0x20);
    // Going through the alphabet position matters for Ё: it is 0xA8 and ё is 0xB8, so adding 0x20
    // would give И.
    if (CaseOf(c) == LetterCase::Upper) expected = LetterAt(AlphabetPosition(c), LetterCase::Lower);
    EXPECT_EQ(FoldCase(c), expected);
    // The Unicode rule agrees with the byte rule on every character of the code page.
    if (c != kOutsideByte) {
      EXPECT_EQ(FoldCase(Cp1251ToUnicode(c)), Cp1251ToUnicode(expected));
    }
  }
  // Ukrainian and Serbian letters of the code page match only themselves.
  EXPECT_EQ(FoldCase(char32_t{0x0406}), char32_t{0x0406});  // І
  EXPECT_EQ(FoldCase(char32_t{0x0402}), char32_t{0x0402});  // Ђ
  // U+00C0 has the same number as the byte of А, so a character mistaken for a byte would fold
  // here.
  EXPECT_EQ(FoldCase(char32_t{0x00C0}), char32_t{0x00C0});  // À
}

struct Find {
  const char* name;
  const char* haystack;
  const char* needle;
  // The search covers count characters from start, yet expected is an index from the beginning of
  // haystack, or -1 for no match.
  std::size_t start;
  std::size_t count;
  std::ptrdiff_t expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw bytes
// of the struct.
void PrintTo(const Find& c, std::ostream* os) { *os << c.name; }

class FindIgnoringCaseCases : public testing::TestWithParam<Find> {};

TEST_P(FindIgnoringCaseCases, FindsTheLeftmostOccurrenceInTheRange) {
  const Find& f = GetParam();
  const std::string hay = W(f.haystack);
  const std::string needle = W(f.needle);
  EXPECT_EQ(FindIgnoringCase<char>(hay, needle, f.start, f.count), f.expected);
  // Each byte decodes to one UTF-16 unit, so start, count and expected hold unchanged.
  const std::u16string hay16 = DecodeCp1251(hay);
  const std::u16string needle16 = DecodeCp1251(needle);
  EXPECT_EQ(FindIgnoringCase<char16_t>(hay16, needle16, f.start, f.count), f.expected);
}

// In "тата" from 1, a count of 3 reaches the match at 2, but a count of 2 covers only indexes 1
// and 2 and cuts it off.
INSTANTIATE_TEST_SUITE_P(Ranges, FindIgnoringCaseCases,
                         testing::Values(Find{"upper_matches_lower", "Тарелка", "та", 0, 7, 0},
                                         Find{"inside_a_word", "плита", "ТА", 0, 5, 3},
                                         Find{"yo_pair", "ЁЛКА ёлка", "ёлк", 1, 8, 5},
                                         Find{"latin_pair", "Hello", "hELLo", 0, 5, 0},
                                         Find{"from_start", "тата", "та", 1, 3, 2},
                                         Find{"must_end_within_count", "тата", "та", 1, 2, -1},
                                         Find{"digits_only_themselves", "1 2", "12", 0, 3, -1},
                                         Find{"ye_is_not_yo", "ежик", "ёж", 0, 4, -1},
                                         Find{"empty_needle", "abc", "", 0, 3, -1},
                                         Find{"start_past_end", "abc", "a", 9, 1, -1},
                                         Find{"count_past_end", "abc", "c", 1, 100, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut
