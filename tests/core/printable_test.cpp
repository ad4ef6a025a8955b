/*
 * Checks how a text is made fit to show in a message: Printable writes what cannot be shown as
 * codes, and Quoted puts the result between quotation marks and cuts it when long. The first table
 * holds short texts and runs both functions on the same expectation. The second looks only at the
 * cut, so its expectations carry the marks and the ellipsis themselves.
 */
#include "core/words/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace slovokrut {
namespace {

struct Case {
  const char* name;
  std::string text;
  std::string printable;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PrintableCases : public testing::TestWithParam<Case> {};

TEST_P(PrintableCases, ShowsWhatCannotBeShownByItsCode) {
  EXPECT_EQ(Printable(GetParam().text), GetParam().printable);
  // Holds because no text in this table takes more than 60 characters to show, so nothing is cut.
  EXPECT_EQ(Quoted(GetParam().text), "«" + GetParam().printable + "»");
}

// The text with a zero byte passes its length, 4, since a plain literal would end at the zero. C2
// A0 stays as it is because U+00A0 is just past the C1 controls, which end at U+009F.
INSTANTIATE_TEST_SUITE_P(
    Texts, PrintableCases,
    testing::Values(Case{"Empty", "", ""}, Case{"Letters", "Ёлка, ёж — ☺ 😀", "Ёлка, ёж — ☺ 😀"},
                    Case{"EscapeSequence", "\x1B[31mX", "\\x1B[31mX"},
                    Case{"ZeroTabNewline", std::string("a\0\t\n", 4), "a\\x00\\x09\\x0A"},
                    Case{"Delete", "\x7F", "\\x7F"},
                    // C1 controls are characters of two bytes, each written.
                    Case{"C1Control", "\xC2\x85\xC2\x9F\xC2\xA0", "\\xC2\\x85\\xC2\\x9F\xC2\xA0"},
                    Case{"NotUtf8", "\xFF\xD0 \xC0\xAF", "\\xFF\\xD0 \\xC0\\xAF"},
                    Case{"CutShort", "а\xE2\x80", "а\\xE2\\x80"},
                    // Half of a UTF-16 pair, as a text from UTF-16 carries it.
                    Case{"LoneSurrogates", "\xED\xA0\x80 \xED\xBF\xBF", "\\uD800 \\uDFFF"},
                    Case{"SurrogateCutShort", "\xED\xA0", "\\xED\\xA0"}),
    [](const auto& info) { return std::string(info.param.name); });

std::string Times(std::size_t n, const std::string& piece) {
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += piece;
  return text;
}

struct QuotedCase {
  const char* name;
  std::string text;
  std::string quoted;
};

void PrintTo(const QuotedCase& c, std::ostream* os) { *os << c.name; }

class QuotedCases : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedCases, CutsALongTextShortWithoutSplittingACharacter) {
  EXPECT_EQ(Quoted(GetParam().text), GetParam().quoted);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, QuotedCases,
    testing::Values(
        QuotedCase{"SixtyLettersWhole", Times(60, "я"), "«" + Times(60, "я") + "»"},
        QuotedCase{"SixtyOneCut", Times(61, "я"), "«" + Times(60, "я") + "…»"},
        QuotedCase{"AHugeSyllable", Times(120000, "гу"), "«" + Times(30, "гу") + "…»"},
        // \x1B is four characters shown: the sixteenth would pass the sixtieth.
        QuotedCase{"EscapesWholeOrNot", Times(16, "\x1B"), "«" + Times(15, "\\x1B") + "…»"},
        QuotedCase{"EscapeNotSplit", Times(58, "a") + "\x1B", "«" + Times(58, "a") + "…»"},
        QuotedCase{"SurrogateNotSplit", Times(55, "a") + "\xED\xA0\x80",
                   "«" + Times(55, "a") + "…»"},
        QuotedCase{"FourByteCharacterIsOne", Times(61, "😀"), "«" + Times(60, "😀") + "…»"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut
