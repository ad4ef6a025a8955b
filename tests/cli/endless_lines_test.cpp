// Lines that never end and lines longer than any buffer: every mode through one in a pipe,
// which cannot be read twice, under an address space limit far below its length; and what
// comes out of a line longer than the output holds back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "core/games/insert_syllable.h"
#include "core/text/cp1251.h"
#include "tests/support/repeat.h"

namespace slovokrut::test {
namespace {

using test::Repeat;

constexpr std::size_t kMiB = std::size_t{1} << 20;
// The program is given this much address space, and a line of three times as much.
constexpr std::size_t kMemoryLimit = 128 * kMiB;
constexpr std::size_t kLineBytes = 3 * kMemoryLimit;

const std::string kText = "Мама мыла раму, а Тарелка и плита — та самая. ";

// `text` in UTF-8, or its code page 1251 bytes.
std::string InEncoding(const std::string& text, bool cp1251) {
  return cp1251 ? Cp1251Of(text) : text;
}

// What the insertion makes of kText, to decode.
std::string Encoded(const std::string& syllable, InsertMode mode, bool cp1251) {
  std::string bytes = Cp1251Of(kText);
  InsertSyllable(bytes, Cp1251Of(syllable), mode);
  return cp1251 ? bytes : Cp1251ToUtf8(bytes);
}

struct EndlessCase {
  std::string name;
  std::vector<std::string> args;
  std::string unit;  // the line is this again and again, with no line break
};

std::vector<EndlessCase> Cases() {
  std::vector<EndlessCase> cases;
  const std::string zeros(kMiB, '\0');
  for (const bool cp1251 : {false, true}) {
    const std::string e = cp1251 ? "Cp1251" : "Utf8";
    std::vector<std::string> encoding;
    if (cp1251) encoding = {"-e", "cp1251"};
    const auto add = [&](const std::string& name, std::vector<std::string> args,
                         const std::string& unit) {
      args.insert(args.end(), encoding.begin(), encoding.end());
      cases.push_back({name + "Zeros" + e, args, zeros});
      cases.push_back({name + "Text" + e, args, unit});
    };
    const std::string text = InEncoding(kText, cp1251);
    add("Atbash", {"atbash"}, text);
    add("PairSwapDecoded", {"pair-swap", "-d"}, text);
    add("Template", {"template", "-s", "гу"}, text);
    add("VowelEcho", {"vowel-echo", "-s", "с"}, text);
    add("ConsonantEcho", {"consonant-echo", "-s", "у"}, text);
    add("TemplateDecoded", {"template", "-s", "гу", "-d"},
        Encoded("гу", InsertMode::VowelTemplate, cp1251));
    add("VowelEchoDecoded", {"vowel-echo", "-s", "с", "-d"},
        Encoded("с", InsertMode::VowelEcho, cp1251));
    add("ConsonantEchoDecoded", {"consonant-echo", "-s", "у", "-d"},
        Encoded("у", InsertMode::ConsonantEcho, cp1251));
    add("Replace", {"replace", "-f", "та", "-r", "ляй"}, text);
    // The replacement holds the find text, and each doubles its "а".
    add("ReplaceHoldingTheFindText", {"replace", "-f", "а", "-r", "аа"}, text);
  }
  for (EndlessCase& c : cases) c.unit = Repeat(c.unit, kMiB / c.unit.size() + 1);
  return cases;
}

class EndlessLine : public ::testing::TestWithParam<EndlessCase> {};

TEST_P(EndlessLine, GoesThroughInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address space limit under AddressSanitizer";
#endif
  const EndlessCase& c = GetParam();
  const CliResult r = RunCli(c.args, c.unit,
                             {.memoryLimit = kMemoryLimit,
                              .pipedTimes = kLineBytes / c.unit.size() + 1,
                              .appendOutputTo = "/dev/null"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cli, EndlessLine, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// A line longer than the output holds back is written as it goes: a refusal late in it
// leaves its start written, and only what was done before the refused place.
TEST(LongLine, RefusedLateKeepsItsStartWritten) {
  const std::string line(5 * kMiB, 'x');
  const CliResult r = RunCli({"atbash"}, "а\n" + line + "\xFF\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "slovokrut-cli: стандартный ввод: строка 2, байт 5242881: неверная "
            "последовательность UTF-8 (0xFF); текст в cp1251 читается с -e cp1251\n");
  const std::string before = "я\n";
  ASSERT_GE(r.out.size(), before.size() + 4 * kMiB);
  ASSERT_LE(r.out.size(), before.size() + line.size());
  EXPECT_EQ(r.out.substr(0, before.size()), before);
  EXPECT_EQ(r.out.find_first_not_of('x', before.size()), std::string::npos);
}

// Within what the output holds back a refused line is written not at all, however many
// pieces it was read in.
TEST(LongLine, RefusedWithinTheHoldWritesNothingOfIt) {
  const std::string line(3 * kMiB, 'x');
  const CliResult r = RunCli({"vowel-echo", "-s", "с", "-d"}, "аса\n" + line + "а\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "а\n");
}

// The same refusals name the same places whether the input is a file, whose lines are
// counted again on a refusal, or a pipe, whose lines are counted as they go.
TEST(LongLine, APipeNamesTheSamePlaceAsAFile) {
  struct Refusal {
    std::vector<std::string> args;
    std::string input;
  };
  const Refusal refusals[] = {
      {{"atbash"}, Repeat("ок\n", 100000) + std::string(kMiB, 'y') + "\xFF\n"},
      {{"vowel-echo", "-s", "с", "-d"}, Repeat("асa\n", 1000) + Repeat("аса", kMiB) + "ф\xD0\n"},
      {{"vowel-echo", "-s", "с", "-d"}, Repeat("аса\n", 70000) + Repeat("ёсё", kMiB) + "ё\n"},
      {{"template", "-s", "г", "-d", "-e", "cp1251"},
       Repeat(Cp1251Of("а\n"), 1000) + Cp1251Of("ааа\n")},
      {{"replace", "-f", "аб", "-r", "ббаа"}, Repeat("ок\n", 300000) + "ааб\n"},
  };
  for (const Refusal& f : refusals) {
    const CliResult file = RunCli(f.args, f.input);
    const CliResult piped = RunCli(f.args, f.input, {.pipedTimes = 1});
    EXPECT_EQ(file.exitCode, 1) << f.args[0];
    EXPECT_NE(file.err, "") << f.args[0];
    EXPECT_EQ(piped.err, file.err);
    EXPECT_EQ(piped.out, file.out) << f.args[0];
  }
}

// A find text across the edge of the pieces a long line is read in is found there.
TEST(LongLine, FindsTextAcrossAPieceEdge) {
  const std::string before((std::size_t{1} << 18) - 1, 'x');
  const CliResult r = RunCli({"replace", "-f", "ТА", "-r", "ляй"}, before + "та" + before + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, before + "ляй" + before + "\n");
}

}  // namespace
}  // namespace slovokrut::test
