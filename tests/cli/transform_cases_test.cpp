// Each mode on known inputs, through the built program, in UTF-8.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_runner.h"
#include "tests/support/repeat.h"

namespace slovokrut::test {
namespace {

using namespace std::string_literals;

// Runs the command line program through RunCli and compares what it writes with known text. The
// three parameterised suites share no state: a table of short inputs matched byte for byte, long
// lines encoded and then decoded again, and huge syllables run under a memory limit. Each test
// takes its parameter, starts the program with arguments and standard text, checks the exit code
// and then the output. A new short example needs only a new row in the table, while the test
// bodies stay as they are.
struct Case {
  // Becomes the end of the test's name, so it must be unique in the table and hold only ASCII
  // letters, digits and underscores, or GoogleTest refuses it.
  const char* name;
  std::vector<std::string> args;
  // Exact bytes, line endings and zero bytes included; a std::string carries its own length, so a
  // zero does not end it.
  std::string input;
  std::string expected;
};

class TransformCases : public ::testing::TestWithParam<Case> {};

// The first two checks do not stop the test, so a failing row reports its exit code, its error
// text and its wrong output together.
TEST_P(TransformCases, GivesTheExpectedText) {
  const Case& c = GetParam();
  const CliResult r = RunCli(c.args, c.input);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // A run that succeeds but prints a warning fails here too.
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, c.expected);
}

// An echo writes the letter, the syllable and the letter again, so "а" with "с" gives "аса". The
// template mode puts the vowel in place of the syllable's last letter: "а" with "гу" gives "ага",
// and with "г" alone just "аа". Replacing works on its own result: "аабб" with "аб" to "а" becomes
// "ааб", then "аа". Decoding a swap can lose a letter, as "Эхо" encodes to "Ежё" and comes back as
// "Ехо". Rows with zero bytes need the s suffix, since a plain literal would be cut at the first
// zero.
const Case kCases[] = {
    // The core's own examples.
    {"TemplateGu", {"template", "-s", "гу"}, "наша\n", "нагашага\n"},
    {"VowelEchoS", {"vowel-echo", "-s", "с"}, "наша\n", "насашаса\n"},
    {"ConsonantEchoU", {"consonant-echo", "-s", "у"}, "наша\n", "нунашуша\n"},
    {"AtbashUpper", {"atbash"}, "АБВ\n", "ЯЮЭ\n"},
    {"AtbashLower", {"atbash"}, "абв\n", "яюэ\n"},
    {"AtbashKeepsPAndSwapsKhToJ", {"atbash"}, "Пп Хх\n", "Пп Йй\n"},
    {"TemplateOneLetterDoublesVowels", {"template", "-s", "г"}, "наша\n", "наашаа\n"},
    {"TemplateEmptySyllableChangesNothing", {"template", "-s", ""}, "наша\n", "наша\n"},
    {"VowelEchoEmptyDoublesVowels", {"vowel-echo", "-s", ""}, "наша\n", "наашаа\n"},
    {"ConsonantEchoEmptyDoublesConsonants", {"consonant-echo", "-s", ""}, "наша\n", "ннашша\n"},
    {"VowelEchoTwoLetters", {"vowel-echo", "-s", "ст"}, "мама\n", "мастамаста\n"},
    {"AdjacentVowelsEachOnce", {"template", "-s", "гу"}, "ая\n", "агаягя\n"},
    {"UpperCaseAndYo", {"template", "-s", "гу"}, "Ёлка\n", "ЁгЁлкага\n"},
    {"ConsonantEchoTakesJNotSigns", {"consonant-echo", "-s", "у"}, "Йод, Ъ ь\n", "ЙуЙодуд, Ъ ь\n"},
    {"VowelInSyllableIsNotExpanded", {"vowel-echo", "-s", "у"}, "а\n", "ауа\n"},
    {"PairSwap", {"pair-swap"}, "мама\n", "ряря\n"},
    {"PairSwapSigns", {"pair-swap"}, "Съешь\n", "Льевъ\n"},
    {"PairSwapEToYe", {"pair-swap"}, "Эхо\n", "Ежё\n"},
    {"Atbash", {"atbash"}, "мама\n", "тятя\n"},
    {"VowelSwap", {"vowel-swap"}, "мама Эхо\n", "мямя Ехё\n"},
    {"ConsonantSwap", {"consonant-swap"}, "мама Эхо Йод\n", "рара Эжо Йоц\n"},
    {"LatinDigitsPunctuationInEveryMode", {"atbash"}, "Hello, 123!\n", "Hello, 123!\n"},
    {"LatinUnderEcho", {"consonant-echo", "-s", "у"}, "Hello, 123!\n", "Hello, 123!\n"},
    // Find and replace.
    {"ReplaceEveryCase",
     {"replace", "-f", "та", "-r", "ляй"},
     "Тарелка и плита\n",
     "ляйрелка и плиляй\n"},
    {"ReplaceSearchesItsOwnResult", {"replace", "-f", "аб", "-r", "а"}, "аабб\n", "аа\n"},
    {"ReplaceHoldingFindEnds", {"replace", "-f", "та", "-r", "Та"}, "та ТА\n", "Та Та\n"},
    {"ReplaceHoldingFindLonger", {"replace", "-f", "а", "-r", "аа"}, "мама\n", "маамаа\n"},
    {"ReplaceEmptyFindChangesNothing", {"replace", "-f", "", "-r", "x"}, "абв\n", "абв\n"},
    {"ReplaceEmptyReplacementDeletes", {"replace", "-f", "А", "-r", ""}, "мама\n", "мм\n"},
    {"ReplaceYoIgnoringCase", {"replace", "-f", "ё", "-r", "е"}, "Ёлка ёж\n", "елка еж\n"},
    {"ReplaceLatinCaseOnly", {"replace", "-f", "a", "-r", "b"}, "AaА\n", "bbА\n"},
    {"ReplaceOutsideCodePage", {"replace", "-f", "☺", "-r", ":)"}, "ok ☺ ☹ ☺!\n", "ok :) ☹ :)!\n"},
    // Each "ба" moves one "а" a place left: 4,900 passes, every one of them carried out.
    {"ReplaceThatEndsAfterManyPasses",
     {"replace", "-f", "ба", "-r", "аб"},
     Repeat("б", 70) + Repeat("а", 70) + "\n",
     Repeat("а", 70) + Repeat("б", 70) + "\n"},
    {"ReplaceWithOutsideCodePage", {"replace", "-f", ":)", "-r", "☺"}, "ok :)\n", "ok ☺\n"},
    {"ReplaceEachLineOnItsOwn", {"replace", "-f", "аб", "-r", "x"}, "а\nб\nаб\n", "а\nб\nx\n"},
    // Decoding.
    {"DecodeTemplate", {"template", "-s", "гу", "-d"}, "нагашага\n", "наша\n"},
    {"DecodeVowelEcho", {"vowel-echo", "-s", "с", "-d"}, "насашаса\n", "наша\n"},
    {"DecodeConsonantEcho", {"consonant-echo", "-s", "у", "-d"}, "нунашуша\n", "наша\n"},
    {"DecodeTemplateOneLetter", {"template", "-s", "г", "-d"}, "наашаа\n", "наша\n"},
    {"DecodeTemplateEmpty", {"template", "-s", "", "-d"}, "наша\n", "наша\n"},
    {"DecodeEchoEmpty", {"vowel-echo", "-s", "", "-d"}, "наашаа\n", "наша\n"},
    {"DecodeAtbash", {"atbash", "--decode"}, "ЯЮЭ\n", "АБВ\n"},
    {"DecodePairSwapGivesYeForE", {"pair-swap", "-d"}, "Ежё ряря\n", "Ехо мама\n"},
    {"DecodeVowelSwapGivesYeForE", {"vowel-swap", "-d"}, "Ехё\n", "Ехо\n"},
    {"DecodeConsonantSwap", {"consonant-swap", "-d"}, "рара Эжо\n", "мама Эхо\n"},
    // Lines.
    {"EveryLine", {"atbash"}, "а\nб\n", "я\nю\n"},
    {"CrLfKept", {"atbash"}, "а\r\nб\n", "я\r\nю\n"},
    {"MixedEndingsKept", {"vowel-echo", "-s", "с"}, "а\r\nа\nа", "аса\r\nаса\nаса"},
    {"LoneCrStaysInTheLine", {"vowel-echo", "-s", "с"}, "а\rа\n", "аса\rаса\n"},
    {"LastLineWithoutNewline", {"atbash"}, "а\nб", "я\nю"},
    {"EmptyInput", {"atbash"}, "", ""},
    {"EmptyLines", {"template", "-s", "гу"}, "\n\r\n\n", "\n\r\n\n"},
    {"ZeroBytesKeptInsertion", {"vowel-echo", "-s", "с"}, "а\0а\0\n"s, "аса\0аса\0\n"s},
    {"ZeroBytesKeptSubstitution", {"atbash"}, "а\0б\n"s, "я\0ю\n"s},
    {"ZeroBytesKeptDecode", {"template", "-s", "гу", "-d"}, "\0ага\0"s, "\0а\0"s},
    {"ZeroBytesKeptReplace", {"replace", "-f", "а", "-r", "бб"}, "а\0а\n"s, "бб\0бб\n"s},
    // Characters outside code page 1251 pass through, in place.
    {"OutsideCodePageAtbash", {"atbash"}, "☺ а 日本 ї 🙂\n", "☺ я 日本 ї 🙂\n"},
    {"OutsideCodePageEcho", {"vowel-echo", "-s", "с"}, "☺а日о\n", "☺аса日осо\n"},
    {"OutsideCodePageDecode", {"vowel-echo", "-s", "с", "-d"}, "☺аса日осо\n", "☺а日о\n"},
    {"CodePageSymbolsAtbash", {"atbash"}, "€ № «а» — …\n", "€ № «я» — …\n"},
    {"U0098PassesThrough", {"atbash"}, "\xC2\x98а\n", "\xC2\x98я\n"},
};

INSTANTIATE_TEST_SUITE_P(Cli, TransformCases, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Lines far beyond the window's 500 bytes, and around that limit, come out whole.
class LongLines : public ::testing::TestWithParam<std::size_t> {};

// Builds the input and the expected text side by side, then feeds the program's own output back to
// it with "-d", which must restore the input.
TEST_P(LongLines, ComeOutWhole) {
  const std::size_t n = GetParam();
  std::string line;
  std::string expected;
  for (std::size_t i = 0; i < n; ++i) {
    // Every third letter is a vowel, starting with the first: four letters make "абба", which must
    // come out as "асаббаса".
    line += i % 3 == 0 ? "а" : "б";
    expected += i % 3 == 0 ? "аса" : "б";
  }
  // The same line goes in twice, once ended by a newline and once by the end of the input, so both
  // ways of finishing a long line are covered.
  const CliResult r = RunCli({"vowel-echo", "-s", "с"}, line + "\n" + line);
  // Stops here on failure, because the decoding below would otherwise run on the output of a
  // failed run.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, expected + "\n" + expected);
  const CliResult back = RunCli({"vowel-echo", "-s", "с", "-d"}, r.out);
  ASSERT_EQ(back.exitCode, 0) << back.err;
  EXPECT_EQ(back.out, line + "\n" + line);
}

// The counts are letters, and each takes two bytes in UTF-8: 250 letters are exactly 500 bytes,
// 131072 are 256 KiB and 262144 are 512 KiB, with neighbours just below or above them.
INSTANTIATE_TEST_SUITE_P(Cli, LongLines,
                         ::testing::Values(166, 249, 250, 251, 499, 500, 501, 131071, 131072,
                                           262143, 262144, 262145, 1000000),
                         [](const auto& info) { return "Letters" + std::to_string(info.param); });

// Memory follows what the output needs, in pieces, never the line's length times the
// syllable's: a long line without letters and a syllable of 60,000 letters fit in 100 MB, and
// in code page 1251 a thousand letters growing to 60 MB of output fit in 32 MB.
struct LongSyllable {
  const char* name;
  std::string line;
  // Stays in UTF-8 even in the row whose line and expected text are in code page 1251.
  std::string syllable;
  std::string expected;
  // Added after the syllable; empty unless a row sets it.
  std::vector<std::string> options = {};
  // In bytes; a row may set a lower one.
  std::size_t limit = std::size_t{100} << 20;
};

class LongSyllables : public ::testing::TestWithParam<LongSyllable> {};

// The limit is put on the program, not on this test, which holds the whole expected text itself. A
// program that needs more than the limit shows up as a failed run.
TEST_P(LongSyllables, NeedNoMoreMemoryThanTheOutput) {
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer reserves far more address space than the limit: the output alone is
  // checked.
  const std::size_t limit = 0;
#endif
  const LongSyllable& c = GetParam();
#if !defined(__SANITIZE_ADDRESS__)
  const std::size_t limit = c.limit;
#endif
  std::vector<std::string> args = {"vowel-echo", "-s", c.syllable};
  args.insert(args.end(), c.options.begin(), c.options.end());
  const CliResult r = RunCli(args, c.line, {.memoryLimit = limit});
  // Ends the test before the output is compared, as a run that failed may have written only part
  // of it.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Reports a wrong length as two numbers, which tells a cut output from one with wrong letters.
  EXPECT_EQ(r.out.size(), c.expected.size());
  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both strings on a mismatch, up to 60
  // MB each.
  EXPECT_TRUE(r.out == c.expected);
}

// In the first row, line times syllable would be 200,000 × 120,000 bytes, 24 GB, for an output of
// 200,000. In the last, 1000 × 60,002 + 2 bytes make 60,002,002, more than the 33,554,432 allowed,
// so the output cannot be held whole and has to leave in pieces.
INSTANTIATE_TEST_SUITE_P(
    Cli, LongSyllables,
    ::testing::Values(
        LongSyllable{"NoLetters", std::string(200000, 'x'), Repeat("ж", 60000),
                     std::string(200000, 'x')},
        LongSyllable{"Letters", Repeat("а", 100) + "б\n", Repeat("ж", 10000),
                     Repeat("а" + Repeat("ж", 10000) + "а", 100) + "б\n"},
        LongSyllable{"LettersInCp1251",
                     Repeat(Cp1251Of("а"), 1000) + Cp1251Of("б\n"),
                     Repeat("ж", 60000),
                     Repeat(Cp1251Of("а") + Repeat(Cp1251Of("ж"), 60000) + Cp1251Of("а"), 1000) +
                         Cp1251Of("б\n"),
                     {"-e", "cp1251"},
                     std::size_t{32} << 20}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut::test
