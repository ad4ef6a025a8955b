/*
 * Checks the message given for a text whose bytes are UTF-8 but were read as code page 1251, and
 * that other texts get none. The message quotes the first affected word both as misread and as
 * meant, so the expected strings hold both forms.
 */
#include "core/guess/encoding_mistake.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

struct Case {
  const char* name;
  std::string text;  // code page 1251 bytes
  // Empty when no mistake is claimed; plain ASCII gets no verdict although it is valid UTF-8.
  std::optional<std::string> verdict;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Times(std::size_t n, const std::string& piece) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += piece;
  return text;
}

const std::string kSaid = "Не угадать: это текст в UTF-8, прочитанный как cp1251: ";

class Utf8AsCp1251 : public testing::TestWithParam<Case> {};

TEST_P(Utf8AsCp1251, IsNamedWithItsFirstWord) {
  EXPECT_EQ(Utf8ReadAsCp1251(GetParam().text), GetParam().verdict);
}

// Long quotes are cut to 60 characters on either side: «я» is D1 8F, misread as the two characters
// «СЏ», so 30 pairs stand against 60 letters.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8AsCp1251,
    testing::Values(
        // The UTF-8 bytes themselves stand for code page 1251 here.
        Case{"Utf8", "Hi, мир!\n", kSaid + "«РјРёСЂ!» в нём — это «мир!»"},
        Case{"OneMarkAmongLatin", "a - b … c", kSaid + "«вЂ¦» в нём — это «…»"},
        // The letter И is D0 98: its second byte is the code page's unassigned one.
        Case{"UnassignedByte", "И", kSaid + "«Р\\xC2\\x98» в нём — это «И»"},
        Case{"CutShortAtTheEnd", "да\xD0", kSaid + "«РґР°» в нём — это «да»"},
        Case{"LongWordCutShort", Times(400, "я"),
             kSaid + "«" + Times(30, "СЏ") + "…» в нём — это «" + Times(60, "я") + "…»"},
        Case{"Cp1251", Cp1251Of("Привет, мир!\n"), std::nullopt},
        Case{"OneLetterBetweenSpaces", Cp1251Of("а и я"), std::nullopt},
        Case{"Ascii", "Hello, World!\n", std::nullopt}, Case{"Empty", "", std::nullopt},
        Case{"BrokenInTheMiddle", "мир\xFF мир", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut
