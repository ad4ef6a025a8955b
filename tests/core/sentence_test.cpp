/*
 * Checks that Sentence turns words into a sentence, with a capital first and a closing mark last.
 * One table of UTF-8 texts serves both overloads: each row is run as it stands and again converted
 * to UTF-16. A lone surrogate has a test of its own.
 */
#include "core/words/sentence.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/utf8.h"

namespace slovokrut {
namespace {

struct Case {
  const char* name;
  std::string words;
  std::string sentence;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::u16string Utf16(std::string_view utf8) {
  std::u16string out;
  for (const char32_t c : DecodeUtf8(utf8)) {
    if (c < 0x10000) {
      out += static_cast<char16_t>(c);
    } else {
      // A character past U+FFFF becomes a surrogate pair: for U+1F600 the rest is 0xF600, whose
      // upper bits 0x3D give 0xD83D and whose lower ten, 0x200, give 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    }
  }
  return out;
}

class SentenceCases : public testing::TestWithParam<Case> {};

TEST_P(SentenceCases, OpensWithACapitalAndClosesWithOneFullStop) {
  EXPECT_EQ(Sentence(GetParam().words), GetParam().sentence);
  EXPECT_EQ(Sentence(Utf16(GetParam().words)), Utf16(GetParam().sentence));
}

// Only the very first character may change, so a letter behind an opening quote stays small. A
// closing quote or bracket still gets a full stop, while a comma, colon, hyphen or space at the
// end keeps it away. Empty words stay empty.
INSTANTIATE_TEST_SUITE_P(
    Words, SentenceCases,
    testing::Values(Case{"Empty", "", ""}, Case{"SmallRussianLetter", "строка 2", "Строка 2."},
                    Case{"SmallYo", "ёлка", "Ёлка."}, Case{"SmallLatinLetter", "abc", "Abc."},
                    Case{"CapitalStays", "Не угадать", "Не угадать."},
                    Case{"QuoteOpens", "«ё» не годится", "«ё» не годится."},
                    // Only the letters of the program's own alphabets are written as capitals.
                    Case{"OtherCyrillicStays", "ђак", "ђак."},
                    Case{"ClosingBracket", "символ (U+0000)", "Символ (U+0000)."},
                    Case{"ClosingQuote", "знак «ё»", "Знак «ё»."},
                    Case{"Digit", "больше 499", "Больше 499."},
                    Case{"FullStop", "Готово.", "Готово."}, Case{"Exclamation", "Стоп!", "Стоп!"},
                    Case{"Question", "Стоп?", "Стоп?"}, Case{"Ellipsis", "Ждите…", "Ждите…"},
                    Case{"Comma", "a,", "A,"}, Case{"Colon", "a:", "A:"},
                    Case{"Hyphen", "a-", "A-"}, Case{"Space", "a ", "A "},
                    Case{"BeyondTheBasicPlane", "😀", "😀."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Sentence, KeepsALoneSurrogateOfUtf16) {
  EXPECT_EQ(Sentence(std::u16string(1, char16_t{0xD800})), std::u16string(u"\xD800."));
}

}  // namespace
}  // namespace slovokrut
