// The guess mode through the built program: what every game makes is decoded again, and
// --which names the command line that does it, quoted so that the shell runs it as it stands.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "cli_runner.h"

namespace slovokrut::test {
namespace {

// Long enough for every game to be told apart, with both line endings, a character outside
// code page 1251 and a last line without its break.
const std::string kSentence =
    "Встречаемся завтра у старой водокачки,\r\nпароль прежний: синий слон ☺\nи никому ни слова";

struct GuessCase {
  const char* name;
  std::vector<std::string> encode;  // the mode that makes the input from the text
  std::string which;                // what --which writes
  std::string text = kSentence;
  std::string decoded = kSentence;
};

void PrintTo(const GuessCase& c, std::ostream* os) { *os << c.name; }

const GuessCase kCases[] = {
    {"Template", {"template", "-s", "гу"}, "template -s гу -d"},
    // The last letter stands for the vowel and never reaches the text.
    {"TemplateCapitals", {"template", "-s", "ПЕК"}, "template -s ПЕУ -d"},
    // The same text as template with one more letter.
    {"VowelEcho", {"vowel-echo", "-s", "с"}, "template -s су -d"},
    {"ConsonantEcho", {"consonant-echo", "-s", "у"}, "consonant-echo -s у -d"},
    {"EmptySyllable", {"consonant-echo", "-s", ""}, "consonant-echo -s '' -d"},
    {"SyllableWithASpace", {"consonant-echo", "-s", "а б"}, "consonant-echo -s 'а б' -d"},
    {"SyllableOfAQuote", {"consonant-echo", "-s", "'"}, "consonant-echo -s ''\\''' -d"},
    {"SyllableOfShellMarks", {"consonant-echo", "-s", "$(!)"}, "consonant-echo -s '$(!)' -d"},
    // A control character would act on the terminal that shows the command: printf writes it.
    {"SyllableWithAnEscape",
     {"consonant-echo", "-s", "\x1B[31m"},
     "consonant-echo -s \"$(printf '\\033[31m')\" -d"},
    {"SyllableOfATabAndPrintfMarks",
     {"consonant-echo", "-s", "-\t%\\'"},
     "consonant-echo -s \"$(printf '\\055\\011%%\\\\'\\''')\" -d"},
    {"PairSwap", {"pair-swap"}, "pair-swap -d"},
    {"PairSwapGivesEForE",
     {"pair-swap"},
     "pair-swap -d",
     "Это эхо в горах, Эля, повторило моё имя ровно три раза.\n",
     "Ето ехо в горах, Еля, повторило моё имя ровно три раза.\n"},
    {"Atbash", {"atbash"}, "atbash -d"},
    {"VowelSwap", {"vowel-swap"}, "vowel-swap -d"},
    {"ConsonantSwap", {"consonant-swap"}, "consonant-swap -d"},
    // A text no game made comes out as it went in.
    {"NoGame", {}, "none"},
    {"NoLetters", {"atbash"}, "none", "Hello, World! 2025\n", "Hello, World! 2025\n"},
    {"NothingAtAll", {}, "none", "", ""},
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Guesses : public ::testing::TestWithParam<GuessCase> {};

TEST_P(Guesses, DecodeAndNameTheCommandLine) {
  const GuessCase& c = GetParam();
  const std::string encoded = c.encode.empty() ? c.text : RunCli(c.encode, c.text).out;

  const CliResult guess = RunCli({"guess"}, encoded);
  EXPECT_EQ(guess.exitCode, 0) << guess.err;
  EXPECT_EQ(guess.out, c.decoded);
  EXPECT_EQ(guess.err, "");

  const CliResult which = RunCli({"guess", "--which"}, encoded);
  EXPECT_EQ(which.exitCode, 0) << which.err;
  EXPECT_EQ(which.out, c.which + "\n");
  if (c.which == "none") return;

  // What --which writes is a command line for the shell.
  const TempDir dir;
  const std::string in = dir.Write("in.txt", encoded);
  const std::string out = dir.path() + "/out.txt";
  // The program's path in quotes, since a checkout's path may hold spaces.
  std::string program = "'";
  for (const char ch : std::string_view(SLOVOKRUT_CLI_PATH)) {
    program += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  }
  const std::string command = program + "' " + c.which + " < " + in + " > " + out;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  EXPECT_EQ(ReadFile(out), c.decoded);
}

INSTANTIATE_TEST_SUITE_P(Cli, Guesses, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Guess, InCodePage1251) {
  const std::string text =
      Cp1251Of("Встречаемся завтра у старой водокачки,\r\nпароль прежний: синий слон");
  const std::string encoded = RunCli({"atbash", "-e", "cp1251"}, text).out;
  const CliResult r = RunCli({"guess", "-e", "cp1251"}, encoded);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, text);
  // The command line is typed in UTF-8 whatever the encoding of the text.
  EXPECT_EQ(RunCli({"guess", "--which", "-e", "cp1251"}, encoded).out, "atbash -d\n");
}

TEST(Guess, EveryInputIsOneText) {
  // The files and standard input are guessed together and come out in order.
  const std::string first = RunCli({"template", "-s", "гу"}, "Встречаемся завтра\n").out;
  const std::string second =
      RunCli({"template", "-s", "гу"}, "у старой водокачки, пароль прежний\n").out;
  const TempDir dir;
  const CliResult r = RunCli({"guess", dir.Write("first.txt", first), "-"}, second);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, "Встречаемся завтра\nу старой водокачки, пароль прежний\n");
}

TEST(Guess, EachRunOfLinesByItsOwnGame) {
  const std::string lines =
      "Встречаемся завтра у старой водокачки, пароль прежний: синий слон.\n"
      "Поезд уходит рано утром, и опаздывать на него никому не советую.\n";
  const std::string encoded =
      lines + RunCli({"atbash"}, lines).out + RunCli({"template", "-s", "гу"}, lines).out;
  const CliResult r = RunCli({"guess"}, encoded);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out, lines + lines + lines);
  const CliResult which = RunCli({"guess", "--which"}, encoded);
  EXPECT_EQ(which.exitCode, 0) << which.err;
  EXPECT_EQ(which.out, "строки 1–2: none\nстроки 3–4: atbash -d\nстроки 5–6: template -s гу -d\n");
}

// Lines of prose, in UTF-8.
const char* const kProse[] = {
    "Поезд уходит рано утром, и опаздывать на него никому не советую.\n",
    "На соседней улице открыли новую булочную с очень вкусным хлебом.\n",
    "Мы долго спорили о книге, но так и не сошлись во мнениях о ней.\n",
    "Осенью в лесу тихо, только листья шуршат под ногами у прохожих.\n",
};

// At least `bytes` of prose, whole lines.
std::string Prose(std::size_t bytes) {
  std::string text;
  for (std::size_t i = 0; text.size() < bytes; ++i) text += kProse[i % 4];
  return text;
}

std::string LongProse() { return Prose(std::size_t{80} << 20); }
std::string ShorterProse() { return Prose(std::size_t{50} << 20); }
// At least `bytes` of prose as one line.
std::string OneLineOfProse(std::size_t bytes) {
  std::string text = Prose(bytes);
  std::replace(text.begin(), text.end(), '\n', ' ');
  text.back() = '\n';
  return text;
}

// A run's lines end where the reader's pieces do not: a line of a run longer than the
// reader's buffer, and a run's last line cut across two pieces.
TEST(Guess, RunsOfLinesLongerThanAPiece) {
  const std::string longLine = OneLineOfProse(std::size_t{3} << 19);
  const std::string lines =
      "Поезд уходит рано утром, и опаздывать на него никому не советую.\n"
      "На соседней улице открыли новую булочную с очень вкусным хлебом.\n";
  const std::string text = longLine + lines + longLine + lines;
  const std::string encoded = RunCli({"atbash"}, longLine + lines).out +
                              RunCli({"template", "-s", "гу"}, longLine).out + lines;
  for (const std::vector<std::string>& encoding :
       {std::vector<std::string>{}, std::vector<std::string>{"-e", "cp1251"}}) {
    const std::string input = encoding.empty() ? encoded : Cp1251Of(encoded);
    std::vector<std::string> args = {"guess"};
    args.insert(args.end(), encoding.begin(), encoding.end());
    const CliResult r = RunCli(args, input);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(r.out == (encoding.empty() ? text : Cp1251Of(text))) << "the decoded text differs";
    args.push_back("--which");
    EXPECT_EQ(RunCli(args, input).out,
              "строки 1–3: atbash -d\nстрока 4: template -s гу -d\nстроки 5–6: none\n");
  }
}

std::string OneLongLineOfProse() { return OneLineOfProse(std::size_t{200} << 20); }
std::string HugeLineWithoutLetters() { return "1\n2\n" + std::string(std::size_t{64} << 20, '\0'); }

struct BoundedCase {
  const char* name;
  std::vector<std::string> encode;  // the mode that makes the input from the text
  std::string (*text)();            // made when the case runs, not when the cases are listed
  Child child;
};

void PrintTo(const BoundedCase& c, std::ostream* os) { *os << c.name; }

class GuessesInBoundedMemory : public ::testing::TestWithParam<BoundedCase> {};

TEST_P(GuessesInBoundedMemory, DecodeAnyLength) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "no address space limit under AddressSanitizer";
#endif
  const BoundedCase& c = GetParam();
  const std::string text = c.text();
  const std::string encoded = c.encode.empty() ? text : RunCli(c.encode, text).out;
  const CliResult r = RunCli({"guess"}, encoded, c.child);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out == text) << "the decoded text differs";
}

// Address space for a text several times as long: the guess holds a few blocks of it.
constexpr std::size_t kLimit = std::size_t{48} << 20;

INSTANTIATE_TEST_SUITE_P(
    Cli, GuessesInBoundedMemory,
    ::testing::Values(
        BoundedCase{"AtbashFromAFile", {"atbash"}, LongProse, {.memoryLimit = kLimit}},
        BoundedCase{"TemplateFromAPipe",
                    {"template", "-s", "гу"},
                    ShorterProse,
                    {.memoryLimit = kLimit, .pipedInput = true}},
        BoundedCase{"PlainFromAPipe", {}, LongProse, {.memoryLimit = kLimit, .pipedInput = true}},
        // Decoded a piece of the line at a time, never the line whole.
        BoundedCase{"AtbashOfOneLongLine",
                    {"atbash"},
                    OneLongLineOfProse,
                    {.memoryLimit = std::size_t{64} << 20}},
        // The text as it is, whatever the length of its lines.
        BoundedCase{"HugeLineWithoutLetters", {}, HugeLineWithoutLetters, {.memoryLimit = kLimit}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Guess, PipedInputsAreReadAgainFromATemporaryFile) {
  const std::string text = Prose(std::size_t{3} << 20);
  const std::string encoded = RunCli({"vowel-swap"}, text).out;
  // Split inside a line, which the two inputs make one.
  const std::size_t half = encoded.find(' ', encoded.size() / 2) + 1;
  const TempDir dir;
  const std::string first = dir.Write("first.txt", encoded.substr(0, half));
  // The temporary file goes where TMPDIR says, and nothing is left there.
  const TempDir tmp;
  const CliResult r = RunCli({"guess", first, "-"}, encoded.substr(half),
                             {.pipedInput = true, .environment = {"TMPDIR=" + tmp.path()}});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(r.out == text) << "the decoded text differs";
  EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));

  const CliResult nowhere =
      RunCli({"guess"}, encoded, {.pipedInput = true, .environment = {"TMPDIR=/nonexistent"}});
  EXPECT_EQ(nowhere.exitCode, 1);
  EXPECT_EQ(nowhere.err,
            "slovokrut-cli: не удаётся создать временный файл в «/nonexistent»: нет такого "
            "файла\n");
  EXPECT_EQ(nowhere.out, "");
}

}  // namespace
}  // namespace slovokrut::test
