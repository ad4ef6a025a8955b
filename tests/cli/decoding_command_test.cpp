// The command line that --which writes for a game, which the shell must run as it stands and a
// terminal must show as it is.

#include <gtest/gtest.h>

#include <string>

#include "cli/guess_input.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut::cli {
namespace {

struct Case {
  const char* name;
  Game game;
  const char* command;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

InsertionGame Echo(const std::string& syllable) {
  return {InsertMode::ConsonantEcho, Cp1251Of(syllable.c_str())};
}

class DecodingCommands : public testing::TestWithParam<Case> {};

TEST_P(DecodingCommands, AreForTheShellAndPrintable) {
  EXPECT_EQ(DecodingCommand(GetParam().game), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    Games, DecodingCommands,
    testing::Values(Case{"NoGame", NoGame{}, "none"},
                    Case{"Atbash", SubstitutionGame{SubstituteMode::AlphabetReverse}, "atbash -d"},
                    Case{"Template", InsertionGame{InsertMode::VowelTemplate, Cp1251Of("гу")},
                         "template -s гу -d"},
                    Case{"Empty", Echo(""), "consonant-echo -s '' -d"},
                    Case{"Space", Echo("а б"), "consonant-echo -s 'а б' -d"},
                    Case{"Dash", Echo("-а"), "consonant-echo -s '-а' -d"},
                    // A control character would act on the terminal: printf writes it, and a '%', a
                    // '\' and a quote are printf's and the shell's own.
                    Case{"Escape", InsertionGame{InsertMode::VowelTemplate, Cp1251Of("\x1B[31mгу")},
                         "template -s \"$(printf '\\033[31mгу')\" -d"},
                    Case{"TabAndMarks", Echo("-\t%\\'"),
                         "consonant-echo -s \"$(printf '\\055\\011%%\\\\'\\''')\" -d"},
                    // The code page's unassigned byte is U+0098, a control character of two bytes.
                    Case{"C1Control", InsertionGame{InsertMode::ConsonantEcho, "\x98"},
                         "consonant-echo -s \"$(printf '\\302\\230')\" -d"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut::cli
