// Input and output in code page 1251, and the files in the order given.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"

namespace slovokrut::test {
namespace {

// One run over code page 1251 text. The arguments stay in UTF-8, as the string literals give them,
// while input and expected output are raw bytes, and the encoding option is left out because the
// test adds it.
struct Cp1251Case {
  const char* name;
  std::vector<std::string> args;
  std::string input;     // code page 1251
  std::string expected;  // code page 1251
};

class Cp1251Cases : public ::testing::TestWithParam<Cp1251Case> {};

TEST_P(Cp1251Cases, TransformBytes) {
  const Cp1251Case& c = GetParam();
  std::vector<std::string> args = c.args;
  // Added to a copy, since GetParam returns a const reference. A row that named an encoding itself
  // would end up giving the option twice.
  args.insert(args.end(), {"-e", "cp1251"});
  const CliResult r = RunCli(args, c.input);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, c.expected);
}

// With "гу" the syllable's last letter gives way to the vowel before it, so "наша" becomes "на" +
// "га" + "ша" + "га". Byte 0x98 has no character in the code page and must come out unchanged,
// here next to 0xE0 ("а"), which atbash turns into 0xFF ("я"). The row with a zero byte passes the
// length 3, as a string built from the bare literal would end at that byte.
const Cp1251Case kCp1251Cases[] = {
    {"Template", {"template", "-s", "гу"}, Cp1251Of("наша\n"), Cp1251Of("нагашага\n")},
    {"VowelEcho", {"vowel-echo", "-s", "с"}, Cp1251Of("наша\r\n"), Cp1251Of("насашаса\r\n")},
    {"ConsonantEcho", {"consonant-echo", "-s", "у"}, Cp1251Of("наша"), Cp1251Of("нунашуша")},
    {"Atbash", {"atbash"}, Cp1251Of("АБВ абв Ёё\n"), Cp1251Of("ЯЮЭ яюэ Щщ\n")},
    {"PairSwap", {"pair-swap"}, Cp1251Of("мама\n"), Cp1251Of("ряря\n")},
    {"Decode", {"template", "-s", "гу", "-d"}, Cp1251Of("нагашага\n"), Cp1251Of("наша\n")},
    {"Replace",
     {"replace", "-f", "ТА", "-r", "ляй"},
     Cp1251Of("Тарелка и плита\n"),
     Cp1251Of("ляйрелка и плиляй\n")},
    {"UnassignedByte98PassesThrough", {"atbash"}, "\x98\xE0\x98\n", "\x98\xFF\x98\n"},
    {"Byte98UnderInsertion", {"vowel-echo", "-s", "с"}, "\x98\xE0\n", "\x98" + Cp1251Of("аса\n")},
    {"BytesThatAreNoUtf8", {"atbash"}, "\xFF\xC0\x80\n", "\xE0\xDF\x80\n"},
    {"ZeroBytes",
     {"vowel-echo", "-s", "с"},
     std::string("\xE0\0\xE0", 3),
     Cp1251Of("аса") + std::string(1, '\0') + Cp1251Of("аса")},
};

INSTANTIATE_TEST_SUITE_P(Cli, Cp1251Cases, ::testing::ValuesIn(kCp1251Cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251, SpellingsOfTheEncoding) {
  // These names go in as a separate argument, the UTF-8 ones below after an equals sign, so both
  // ways of giving a long option's value are run.
  for (const char* name : {"cp1251", "CP1251", "windows-1251", "Windows-1251", "WINDOWS1251"}) {
    const CliResult r = RunCli({"atbash", "--encoding", name}, Cp1251Of("а\n"));
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out, Cp1251Of("я\n")) << name;
  }
  for (const char* name : {"utf-8", "UTF-8", "utf8", "UTF8", "Utf-8"}) {
    const CliResult r = RunCli({"atbash", "--encoding=" + std::string(name)}, "а\n");
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    EXPECT_EQ(r.out, "я\n") << name;
  }
}

TEST(Files, AreReadInOrderWithStandardInputForADash) {
  const TempDir dir;
  const std::string first = dir.Write("first.txt", "а\nб");
  const std::string second = dir.Write("second.txt", "в\r\n");
  // The first file is named twice and must be read from its start both times. Its "б" has no
  // newline, so the "г" from standard input lands on the same output line: "ю" + "ь".
  const CliResult r = RunCli({"atbash", first, "-", second, first}, "г\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // A file's last line without a newline stays so, even with more input after it.
  EXPECT_EQ(r.out, "я\nюь\nэ\r\nя\nю");
}

TEST(Files, AnEmptyFileGivesNothing) {
  const TempDir dir;
  // Standard input is empty here as well, so output could come only from the handling of the file.
  const CliResult r = RunCli({"atbash", dir.Write("empty.txt", "")});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace slovokrut::test
