// GNU-style options: long and short forms, anywhere among the mode and the files, "--".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"

namespace slovokrut::test {
namespace {

struct Spelling {
  const char* name;
  std::vector<std::string> args;  // "{file}" stands for a file holding "наша\n"
  std::string input;
  std::string expected;
};

class Spellings : public ::testing::TestWithParam<Spelling> {};

TEST_P(Spellings, MeanTheSame) {
  const Spelling& c = GetParam();
  const TempDir dir;
  const std::string file = dir.Write("in.txt", "наша\n");
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(a == "{file}" ? file : a);
  const CliResult r = RunCli(args, c.input);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, c.expected);
  // getopt would stop at the first word that is no option.
  const CliResult posix = RunCli(args, c.input, {.environment = {"POSIXLY_CORRECT=1"}});
  EXPECT_EQ(posix.exitCode, 0) << "POSIXLY_CORRECT: " << posix.err;
  EXPECT_EQ(posix.out, c.expected) << "POSIXLY_CORRECT";
}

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

TEST(Options, HelpListsEveryModeWithItsExample) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"atbash", "--help"}}) {
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with("Использование: slovokrut-cli РЕЖИМ [ПАРАМЕТРЫ] [ФАЙЛ...]\n"));
    for (const char* line : {"slovokrut-cli template -s гу         → нагашага",
                             "slovokrut-cli vowel-echo -s с        → насашаса",
                             "slovokrut-cli consonant-echo -s у    → нунашуша",
                             "slovokrut-cli pair-swap              → ряря",
                             "slovokrut-cli atbash                 → тятя",
                             "slovokrut-cli vowel-swap             → мямя",
                             "slovokrut-cli consonant-swap         → рара",
                             "slovokrut-cli replace -f та -r ляй → ляйрелка и плиляй",
                             "slovokrut-cli template -s гу -d   → наша", "обратный ход даёт Е",
                             "slovokrut-cli guess              → наша",
                             "slovokrut-cli guess --which       → template -s гу -d"}) {
      EXPECT_NE(r.out.find(line), std::string::npos) << line;
    }
  }
}

// The examples --help shows are what the program does.
struct HelpExample {
  const char* name;
  std::vector<std::string> args;
  std::string input;
  std::string output;
};

class HelpExamples : public ::testing::TestWithParam<HelpExample> {};

TEST_P(HelpExamples, Hold) {
  const HelpExample& e = GetParam();
  const CliResult r = RunCli(e.args, e.input + "\n");
  EXPECT_EQ(r.out, e.output + "\n") << r.err;
}

const HelpExample kHelpExamples[] = {
    {"Template", {"template", "-s", "гу"}, "наша", "нагашага"},
    {"VowelEcho", {"vowel-echo", "-s", "с"}, "наша", "насашаса"},
    {"ConsonantEcho", {"consonant-echo", "-s", "у"}, "наша", "нунашуша"},
    {"PairSwap", {"pair-swap"}, "мама", "ряря"},
    {"Atbash", {"atbash"}, "мама", "тятя"},
    {"VowelSwap", {"vowel-swap"}, "мама", "мямя"},
    {"ConsonantSwap", {"consonant-swap"}, "мама", "рара"},
    {"Replace", {"replace", "-f", "та", "-r", "ляй"}, "Тарелка и плита", "ляйрелка и плиляй"},
    {"Decode", {"template", "-s", "гу", "-d"}, "нагашага", "наша"},
    {"Guess", {"guess"}, "нагашага", "наша"},
    {"GuessWhich", {"guess", "--which"}, "нагашага", "template -s гу -d"},
};

INSTANTIATE_TEST_SUITE_P(Cli, HelpExamples, ::testing::ValuesIn(kHelpExamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Options, Version) {
  for (const char* flag : {"--version", "-V"}) {
    const CliResult r = RunCli({flag});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, "slovokrut-cli (Словокрут) 1.0.0\n");
  }
}

}  // namespace
}  // namespace slovokrut::test
