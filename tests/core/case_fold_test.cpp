/*
 * Checks case folding on code page 1251 bytes and on Unicode characters, then the case-blind
 * search built on the same pairing of letters. The tables are written in UTF-8 and converted, so
 * one table serves both the byte and the Unicode forms. The search is tried on hand-picked ranges
 * and then on random texts, where PlainFind, a direct comparison of folded characters, gives the
 * expected position that three ways of running CaseBlindSearch must reproduce.
 */
#include "core/search/case_blind_search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text/cp1251.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

// Each capital above its small letter; every other character of the code page, the other
// Cyrillic letters among them, matches only itself.
constexpr const char* kCapitals = "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯABCDEFGHIJKLMNOPQRSTUVWXYZ";
// Position ties the two strings together: the letter at index i here must be the small form of the
// one at index i in kCapitals, so a letter is added to both at the same place.
constexpr const char* kSmalls = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяabcdefghijklmnopqrstuvwxyz";
constexpr const char* kOnlyThemselves =
    "ЂђЃѓЉљЊњЌќЋћЏџЎўЈјҐґЄєЇїІіЅѕ0123456789 .,;:!?«»—–№€§©®°±µ¶·…‚„†‡‰‹›‘’“”•™¤¦¬\x7F";

TEST(FoldCase, PairsOnlyRussianAndLatinLetters) {
  const std::string capitals = Cp1251Of(kCapitals);
  const std::string smalls = Cp1251Of(kSmalls);
  // 33 Russian letters, ё included, and 26 Latin ones, a byte apiece once converted. Equal lengths
  // are asserted because the loop indexes both strings with one i.
  ASSERT_EQ(capitals.size(), 33u + 26u);
  ASSERT_EQ(smalls.size(), capitals.size());
  for (std::size_t i = 0; i < capitals.size(); ++i) {
    const auto capital = static_cast<unsigned char>(capitals[i]);
    const auto small = static_cast<unsigned char>(smalls[i]);
    SCOPED_TRACE(Utf8Of(std::string(1, static_cast<char>(capital))));
    EXPECT_EQ(FoldCase(capital), small);
    EXPECT_EQ(FoldCase(small), small);
    EXPECT_EQ(FoldCase(Cp1251ToUnicode(capital)), Cp1251ToUnicode(small));
    EXPECT_EQ(FoldCase(static_cast<char16_t>(Cp1251ToUnicode(capital))),
              static_cast<char16_t>(Cp1251ToUnicode(small)));
    EXPECT_EQ(FoldCase(Cp1251ToUnicode(small)), Cp1251ToUnicode(small));
    EXPECT_EQ(CapitalOf(Cp1251ToUnicode(small)), Cp1251ToUnicode(capital));
    EXPECT_EQ(CapitalOf(Cp1251ToUnicode(capital)), Cp1251ToUnicode(capital));
  }
  for (const char c : Cp1251Of(kOnlyThemselves)) {
    const auto byte = static_cast<unsigned char>(c);
    SCOPED_TRACE(Utf8Of(std::string(1, c)));
    EXPECT_EQ(FoldCase(byte), byte);
    EXPECT_EQ(FoldCase(Cp1251ToUnicode(byte)), Cp1251ToUnicode(byte));
    EXPECT_EQ(CapitalOf(Cp1251ToUnicode(byte)), Cp1251ToUnicode(byte));
  }
  for (int b = 0; b < 0x20; ++b) {
    EXPECT_EQ(FoldCase(static_cast<unsigned char>(b)), b);
  }
  // Beyond the code page every character is itself.
  for (const char32_t c : {U'\u00C0', U'\u0100', U'\u0400', U'\u045F', U'\u0460', U'\u0500',
                           U'\uFF21', U'\U0001F600'}) {
    EXPECT_EQ(FoldCase(c), c) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(CapitalOf(c), c) << std::hex << static_cast<unsigned>(c);
  }
}

struct Find {
  const char* name;
  const char* haystack;
  const char* needle;
  // Start and count are in characters of the converted text, where a character is one byte, so the
  // same numbers hold for the char and the char16_t search.
  std::size_t start;
  std::size_t count;
  std::ptrdiff_t expected;
};

void PrintTo(const Find& c, std::ostream* os) { *os << c.name; }

class FindIgnoringCaseCases : public testing::TestWithParam<Find> {};

TEST_P(FindIgnoringCaseCases, FindsTheLeftmostOccurrenceInTheRange) {
  const Find& f = GetParam();
  const std::string hay = Cp1251Of(f.haystack);
  const std::string needle = Cp1251Of(f.needle);
  EXPECT_EQ(FindIgnoringCase<char>(hay, needle, f.start, f.count), f.expected);
  const std::u16string hay16 = DecodeCp1251(hay);
  const std::u16string needle16 = DecodeCp1251(needle);
  EXPECT_EQ(FindIgnoringCase<char16_t>(hay16, needle16, f.start, f.count), f.expected);
}

// Count limits where a match may end, not just where it may begin: in «тата» with start 1 and
// count 2 the range is [1, 3), and the «та» at 2 would end at 4, so the result is -1. With count 3
// the range reaches 4 and 2 is found.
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

// Leftmost match in [start, end), comparing folded characters one by one.
std::ptrdiff_t PlainFind(std::u16string_view text, std::u16string_view needle, std::size_t start,
                         std::size_t end) {
  // An empty needle fails the condition at once and gives kNotFound. The bound on i +
  // needle.size() also keeps text[i + k] inside the range.
  for (std::size_t i = start; !needle.empty() && i + needle.size() <= end; ++i) {
    std::size_t k = 0;
    while (k < needle.size() && FoldCase(text[i + k]) == FoldCase(needle[k])) ++k;
    if (k == needle.size()) return static_cast<std::ptrdiff_t>(i);
  }
  return kNotFound;
}

// Few letters, so that the sought texts overlap themselves in every way; the same search
// over the whole text, over two pieces read in turn, and character by character.
TEST(CaseBlindSearch, AgreesWithAPlainSearch) {
  const std::u16string alphabet = u"аАбБaA";
  std::mt19937 random(11);
  const auto text = [&](std::size_t longest) {
    std::u16string s(random() % (longest + 1), u' ');
    for (char16_t& c : s) c = alphabet[random() % alphabet.size()];
    return s;
  };
  for (int round = 0; round < 20000; ++round) {
    const std::u16string hay = text(40);
    const std::u16string needle = text(6);
    const std::size_t start = random() % (hay.size() + 2);
    const std::size_t count = random() % (hay.size() + 2);
    const std::size_t end = std::min(hay.size(), start + count);
    const std::ptrdiff_t expected =
        start > hay.size() ? kNotFound : PlainFind(hay, needle, start, end);
    const CaseBlindSearch<char16_t> search(needle);
    ASSERT_EQ(search.Find(hay, start, count), expected);
    // From here on start is at most end; with start one past the text, the unsigned end - start
    // below would wrap around.
    if (start > hay.size()) continue;
    ASSERT_EQ(search.FindAt([&hay](std::size_t i) { return hay[i]; }, start, end), expected);
    // The split may fall on start or on end, so either piece can be empty.
    const std::size_t split = start + random() % (end - start + 1);
    // Carries the progress of a partial match from the first piece into the second; set back to 0
    // between them, an occurrence lying across the split would be missed.
    std::size_t matched = 0;
    const char16_t* past = search.Scan(hay.data() + start, hay.data() + split, matched);
    // Positions are counted from the beginning of hay for both pieces, so Found gives an index
    // that compares directly with the expected one.
    std::ptrdiff_t found = search.Found(matched, static_cast<std::size_t>(past - hay.data()));
    if (found == kNotFound) {
      past = search.Scan(hay.data() + split, hay.data() + end, matched);
      found = search.Found(matched, static_cast<std::size_t>(past - hay.data()));
    }
    ASSERT_EQ(found, expected);
  }
}

}  // namespace
}  // namespace slovokrut
