// GNU-style options: long and short forms, anywhere among the mode and the files, "--"; the
// help and its examples.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"

namespace slovokrut::test {
namespace {

// One row of the table below. A row with empty input and "{file}" among its arguments must get its
// text from the file: were standard input read instead, the output would be empty and differ from
// what is expected.
struct Spelling {
  // Used as the test's name, so it holds only letters and differs from row to row, as GoogleTest
  // requires.
  const char* name;
  std::vector<std::string> args;  // "{file}" stands for a file holding "наша\n"
  std::string input;
  std::string expected;
};

class Spellings : public ::testing::TestWithParam<Spelling> {};

// Each row runs twice, plainly and with POSIXLY_CORRECT set, and must give the same text both
// times. The second run matters for rows such as OptionBeforeMode and OptionAfterFile, where
// options and other words are mixed.
TEST_P(Spellings, MeanTheSame) {
  const Spelling& c = GetParam();
  const TempDir dir;
  const std::string file = dir.Write("in.txt", "наша\n");
  std::vector<std::string> args;
  // The file's path is known only once the directory exists, so the table holds a placeholder.
  // Only an argument equal to it as a whole is replaced.
  for (const std::string& a : c.args) args.push_back(a == "{file}" ? file : a);
  const CliResult r = RunCli(args, c.input);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, c.expected);
  // getopt would stop at the first word that is no option.
  const CliResult posix = RunCli(args, c.input, {.environment = {"POSIXLY_CORRECT=1"}});
  EXPECT_EQ(posix.exitCode, 0) << "POSIXLY_CORRECT: " << posix.err;
  EXPECT_EQ(posix.out, c.expected) << "POSIXLY_CORRECT";
}

// The first five rows spell one request, "template" with "гу", and must agree on "нагашага".
// Others fix what a value may be: "--syllable=" gives an empty one that leaves "наша" alone, and a
// bare "-" after -s is the syllable, so "а" becomes "а-а". In LastValueWins the "х" is dropped:
// "аса", not "аха".
const Spelling kSpellings[] = {
    {"ShortSeparate", {"template", "-s", "гу"}, "наша\n", "нагашага\n"},
    {"ShortJoined", {"template", "-sгу"}, "наша\n", "нагашага\n"},
    {"LongEquals", {"template", "--syllable=гу"}, "наша\n", "нагашага\n"},
    {"LongSeparate", {"template", "--syllable", "гу"}, "наша\n", "нагашага\n"},
    {"LongAbbreviated", {"template", "--syl=гу"}, "наша\n", "нагашага\n"},
    {"LongEmptyValue", {"template", "--syllable="}, "наша\n", "наша\n"},
    {"OptionBeforeMode", {"-s", "гу", "template"}, "наша\n", "нагашага\n"},
    {"OptionAfterFile", {"template", "{file}", "-s", "гу"}, "", "нагашага\n"},
    {"ClusteredFlags", {"template", "-ds", "гу"}, "нагашага\n", "наша\n"},
    {"DecodeLong", {"atbash", "--decode"}, "ЯЮЭ\n", "АБВ\n"},
    {"DashIsStandardInput", {"atbash", "-"}, "а\n", "я\n"},
    {"DoubleDashEndsOptions", {"vowel-echo", "-s", "с", "--", "{file}"}, "", "насашаса\n"},
    {"SyllableThatLooksLikeAnOption", {"vowel-echo", "-s", "-"}, "а\n", "а-а\n"},
    {"ReplaceLong", {"replace", "--find=та", "--replace=ляй"}, "плита\n", "плиляй\n"},
    {"ReplaceFindIsADash", {"replace", "-f", "-", "-r", "+"}, "1-2\n", "1+2\n"},
    {"LastValueWins", {"vowel-echo", "-s", "х", "-s", "с"}, "а\n", "аса\n"},
};

INSTANTIATE_TEST_SUITE_P(Cli, Spellings, ::testing::ValuesIn(kSpellings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Options, DoubleDashLetsAFileLookLikeAnOption) {
  const TempDir dir;
  dir.Write("-d", "а\n");
  const CliResult r = RunCli({"atbash", "--", dir.path() + "/-d"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "я\n");
}

// An example --help shows: "echo TEXT | slovokrut-cli ARGUMENTS → RESULT", TEXT perhaps in
// single quotes.
struct HelpExample {
  // The whole line as printed, kept for failure messages.
  std::string line;
  std::string input;
  // The words after the program's name, the mode among them.
  std::vector<std::string> args;
  std::string output;
};

// Gives nothing for a line that is no example, so callers can pass it every line of the help.
// "echo мама | slovokrut-cli atbash → тятя" gives the input "мама", the arguments {"atbash"} and
// the output "тятя".
std::optional<HelpExample> ExampleIn(const std::string& line) {
  const std::string echo = "echo ";
  const std::string pipe = " | slovokrut-cli ";
  const std::string arrow = " → ";
  const std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos || line.compare(start, echo.size(), echo) != 0) return {};
  const std::size_t bar = line.find(pipe, start);
  // If the pipe was not found, bar is npos and a search from there finds nothing either, so both
  // results can be checked together afterwards.
  const std::size_t to = line.find(arrow, bar);
  if (bar == std::string::npos || to == std::string::npos) return {};
  HelpExample example{line,
                      line.substr(start + echo.size(), bar - start - echo.size()),
                      {},
                      line.substr(to + arrow.size())};
  // The quotes are dropped as a shell would drop them. The size check keeps a single quote
  // character from counting as both the opening and the closing one.
  if (example.input.size() >= 2 && example.input.front() == '\'' && example.input.back() == '\'') {
    example.input = example.input.substr(1, example.input.size() - 2);
  }
  // Words are split at white space alone, with no shell quoting, so an example whose argument is
  // empty or holds a space cannot be read back properly.
  std::istringstream words(line.substr(bar + pipe.size(), to - bar - pipe.size()));
  for (std::string word; words >> word;) example.args.push_back(word);
  return example;
}

// Empty lines inside the text are kept, and the mode list's end is found by one; a newline at the
// very end adds no extra line.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Options, HelpIsTheSameEveryWayAskedFor) {
  const CliResult help = RunCli({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_TRUE(help.out.starts_with("Использование: slovokrut-cli РЕЖИМ [ПАРАМЕТРЫ] [ФАЙЛ...]\n"));
  EXPECT_NE(help.out.find("обратный ход даёт Е"), std::string::npos);
  // The second set asks for help after a mode has been named, and must still print the help
  // instead of transforming anything.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"-h"}, {"atbash", "--help"}}) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0) << args.front();
    EXPECT_EQ(r.err, "") << args.front();
    EXPECT_EQ(r.out, help.out) << args.front();
  }
}

// Each mode --help lists is followed, among its indented lines, by its example.
TEST(Options, HelpListsEveryModeWithItsExample) {
  const std::vector<std::string> lines = LinesOf(RunCli({"--help"}).out);
  const auto modes = std::find(lines.begin(), lines.end(), "Режимы:");
  ASSERT_NE(modes, lines.end());
  std::size_t listed = 0;
  // The list runs from the line after the heading to the first empty line.
  for (auto line = modes + 1; line != lines.end() && !line->empty(); ++line) {
    // Six spaces mark the details below a mode; a mode's own line is indented by two.
    if (line->starts_with("      ")) continue;
    // The name starts at the third character and ends before the next space. With no space after
    // it, the length becomes huge and substr takes the rest of the line.
    const std::string name = line->substr(2, line->find(' ', 2) - 2);
    ++listed;
    std::optional<HelpExample> example;
    // The search stops at the first example or at the next mode's line, so a mode without an
    // example cannot borrow its neighbour's.
    for (auto below = line + 1; !example && below != lines.end() && below->starts_with("      ");
         ++below) {
      example = ExampleIn(*below);
    }
    ASSERT_TRUE(example.has_value()) << name;
    ASSERT_FALSE(example->args.empty()) << example->line;
    EXPECT_EQ(example->args.front(), name) << example->line;
  }
  // Without this the test would pass on an empty list.
  EXPECT_GT(listed, 0u);
}

// Every example --help shows, the modes' and the options', does what it says.
TEST(Options, HelpExamplesHold) {
  std::size_t examples = 0;
  for (const std::string& line : LinesOf(RunCli({"--help"}).out)) {
    const std::optional<HelpExample> example = ExampleIn(line);
    if (!example) continue;
    ++examples;
    // echo ends its text with a newline, so one is added to the input here and to the expected
    // output below.
    const CliResult r = RunCli(example->args, example->input + "\n");
    EXPECT_EQ(r.exitCode, 0) << example->line << ": " << r.err;
    EXPECT_EQ(r.out, example->output + "\n") << example->line;
  }
  // The modes' and those of -d and --which.
  EXPECT_GT(examples, 2u);
}

TEST(Options, Version) {
  for (const char* flag : {"--version", "-V"}) {
    const CliResult r = RunCli({flag});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "slovokrut-cli (Словокрут) 1.0.0\n");
  }
}

}  // namespace
}  // namespace slovokrut::test
