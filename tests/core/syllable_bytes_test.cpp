/*
 * Checks which syllables SyllableBytes accepts and how it words a refusal. Each row goes from
 * UTF-16 through EncodeCp1251 to SyllableBytes, which either hands back the encoded bytes or
 * throws UnfitSyllable with the full message and the offending character. A last test holds
 * OutsideCodePageWords to the same wording for another kind of text.
 */
#include "core/games/syllable_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/cp1251.h"

namespace slovokrut {
namespace {

// For an accepted syllable the character field is unused and set to 0; the refusals over a zero
// also carry 0, so words tells the two apart.
struct Case {
  const char* name;
  std::u16string syllable;
  const char* words;  // empty: the syllable is taken
  char32_t character;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class SyllableBytesCases : public testing::TestWithParam<Case> {};

TEST_P(SyllableBytesCases, TakesWhatTheSyllableBufferCanHold) {
  const Case& c = GetParam();
  const Cp1251Text text = EncodeCp1251(c.syllable);
  if (*c.words == '\0') {
    EXPECT_EQ(SyllableBytes(text), text.bytes);
    return;
  }
  try {
    SyllableBytes(text);
    FAIL() << "taken";
  } catch (const UnfitSyllable& e) {
    EXPECT_STREQ(e.what(), c.words);
    EXPECT_EQ(e.character(), c.character);
    EXPECT_EQ(e.line(), 0u);
  }
}

// The first unfit character in reading order decides the message, as the two rows pairing ☺ with a
// zero show. 😀 takes two UTF-16 units but is named as one character, U+1F600. Characters that
// could not be shown inside the quotes are escaped, such as \x0A. Strings holding a zero are given
// their length, since otherwise they would end at it.
INSTANTIATE_TEST_SUITE_P(
    Syllables, SyllableBytesCases,
    testing::Values(
        Case{"Russian", u"гу", "", 0}, Case{"Empty", u"", "", 0},
        Case{"EveryPunctuationOfTheCodePage", u"«—»№€", "", 0},
        Case{"Smiley", u"☺", "слог «☺» не годится: знака «☺» (U+263A) нет в кодовой странице 1251",
             U'☺'},
        Case{"BeyondTheBasicPlane", u"г😀",
             "слог «г😀» не годится: знака «😀» (U+1F600) нет в кодовой странице 1251", U'😀'},
        Case{"FirstOfTwo", u"日本",
             "слог «日本» не годится: знака «日» (U+65E5) нет в кодовой "
             "странице 1251",
             U'日'},
        Case{"LoneSurrogate", u"г\xD800",
             "слог «г\\uD800» не годится: знака «\\uD800» (U+D800) нет в кодовой странице 1251",
             0xD800},
        // The window's syllable buffer would end at it.
        Case{"Zero", std::u16string(u"г\0у", 3),
             "слог «г\\x00у» не годится: в нём нулевой символ (U+0000)", 0},
        Case{"ZeroBeforeAnOutsideCharacter", std::u16string(u"\0☺", 2),
             "слог «\\x00☺» не годится: в нём нулевой символ (U+0000)", 0},
        // A game works within a line: a line break in the syllable would split the line.
        Case{"LineBreak", u"г\nу", "слог «г\\x0Aу» не годится: в нём перевод строки (U+000A)",
             U'\n'},
        Case{"CarriageReturn", u"гу\r", "слог «гу\\x0D» не годится: в нём возврат каретки (U+000D)",
             U'\r'},
        Case{"OutsideCharacterBeforeAZero", std::u16string(u"☺\0", 2),
             "слог «☺\\x00» не годится: знака «☺» (U+263A) нет в кодовой странице 1251", U'☺'}),
    [](const auto& info) { return std::string(info.param.name); });

// A find text in the code page's encoding is refused in the same words as a syllable.
TEST(OutsideCodePageWords, NameTheTextAndTheCharacter) {
  EXPECT_EQ(OutsideCodePageWords("искомый текст", "а☺", U'☺'),
            "искомый текст «а☺» не годится: знака «☺» (U+263A) нет в кодовой странице 1251");
}

}  // namespace
}  // namespace slovokrut
