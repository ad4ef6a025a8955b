/*
 * Checks that Printable replaces control characters and malformed UTF-8 with escape codes and
 * leaves other text as it is, and that Quoted puts the same result between « and ».
 */
#include "core/printable.h"

#include <gtest/gtest.h>

#include <string>

namespace slovokrut {
namespace {

struct Case {
  const char* name;
  std::string text;
  std::string printable;
};

// GoogleTest finds this by argument type, so a failing case is reported by its name and not by its
// raw control bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PrintableCases : public testing::TestWithParam<Case> {};

TEST_P(PrintableCases, ShowsWhatCannotBeShownByItsCode) {
  EXPECT_EQ(Printable(GetParam().text), GetParam().printable);
  EXPECT_EQ(Quoted(GetParam().text), "«" + GetParam().printable + "»");
}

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

}  // namespace
}  // namespace slovokrut
