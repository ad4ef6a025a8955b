// Every failure: its exit code, its one-line message, and the output written before it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "tests/support/repeat.h"

namespace slovokrut::test {
namespace {

// Expected whenever the command line was accepted but the work failed: not only for unreadable or
// invalid input, but also for a failed write, memory running out, a replacement that does not end
// and a guess that cannot be made.
constexpr int kInputError = 1;
// Expected for a command line that is refused before input is processed. Several of these cases
// supply a valid "а" line and still expect empty output, which shows that nothing was transformed
// first.
constexpr int kUsageError = 2;

// Ends the message of the usage errors and brings their newline with it. Messages for input errors
// do without the hint and spell out their own newline, so adding a row of the wrong kind shows up
// as a difference in the text.
const std::string kHint = " (справка: slovokrut-cli --help)\n";

// One failing run and all that can be seen of it. The rows fill it by position, so a new field
// belongs at the end with a default, or the existing rows would shift. The arguments, the message
// and the two paths in the child's settings go through Expand; the input and the expected output
// are taken as they stand, so a placeholder in them would stay literal text.
struct ErrorCase {
  const char* name;
  std::vector<std::string> args;  // "{dir}" stands for the case's own directory
  std::string input;
  int exitCode;
  // Compared whole, final newline included. Places count from 1, in bytes for broken UTF-8 and in
  // characters for text that is no encoding. In "в\xFF" the bad byte is byte 3, as "в" takes two
  // bytes. In "☺ аса осу" the refused "о" is column 7, though it starts at byte 12.
  std::string err;  // "{dir}" as above
  std::string out = {};
  // How the child process is set up, for failures that arguments and input alone cannot bring
  // about: a closed or non-blocking standard input, a memory limit, or output appended to a given
  // file. The default leaves all of that alone.
  Child child = {};  // "{dir}" as above in the file output is appended to
};

// The bytes the program reads a long line in at a time.
constexpr std::size_t kPiece = std::size_t{1} << 18;

// The numbers 1 to 100, one to a line. None of them holds the find text "аб", so the replacement
// leaves them as they are, and the same string serves as the start of the input and as the whole
// expected output.
std::string FirstLines() {
  std::string text;
  for (int i = 1; i <= 100; ++i) text += std::to_string(i) + "\n";
  return text;
}

// Lines, then one line too long for the memory the child is given.

using test::Repeat;

// Takes the text by value, so the shared table row keeps its placeholder and only the copy gets
// the path. Text without a placeholder comes back unchanged, which lets the caller pass every
// argument through it, empty ones too.
std::string Expand(std::string text, const std::string& dir) {
  // The 5 is the length of "{dir}" and has to change with it. The search starts again from the
  // beginning after each replacement, so several placeholders in one text are all filled in, but
  // the directory's path must not contain the placeholder itself, or the loop would never end.
  for (std::size_t at; (at = text.find("{dir}")) != std::string::npos;) text.replace(at, 5, dir);
  return text;
}

// Carries the table row to the parameterized test. The plain tests with the same suite name
// further down do not use it: they are registered apart, while the table's cases run under the
// prefix "Cli".
class Errors : public ::testing::TestWithParam<ErrorCase> {};

// Runs one row from start to end: build the directory, put its path into the row's texts, run the
// program, then compare exit code, message and output. For the missing file, good.txt is read
// first and gives "я", then the second name fails, so the row expects exit code 1, one message
// with the full path, and that "я" kept.
TEST_P(Errors, ReportOneLineAndStop) {
  const ErrorCase& c = GetParam();
#if defined(__SANITIZE_ADDRESS__)
  // AddressSanitizer reserves far more address space than any limit a case sets.
  if (c.child.memoryLimit != 0) GTEST_SKIP() << "no address space limit under AddressSanitizer";
#endif
  // Made anew for each row, so a row whose output is appended to good.txt cannot change what
  // another row reads. It has to outlive the run and the comparison, as both use its path.
  const TempDir dir;
  // Valid input that atbash turns into "я". Rows that put this file before a bad input expect that
  // line in the output, and rows that name it as both input and output need it to exist already.
  dir.Write("good.txt", "а\n");
  // The link's target is its own name, relative to the directory it lies in, so following it leads
  // back to it until the system gives up. An ASSERT, because without the link the row about it
  // would see a missing file and fail with a misleading message.
  ASSERT_EQ(symlink("loop", (dir.path() + "/loop").c_str()), 0);
  std::vector<std::string> args;
  for (const std::string& a : c.args) args.push_back(Expand(a, dir.path()));
  // A copy, because the row is const and its paths still hold the placeholder. The other settings,
  // such as the memory limit, pass through untouched.
  Child child = c.child;
  child.inputFrom = Expand(child.inputFrom, dir.path());
  // The path must be filled in the same way as the one for the input, since the row for standard
  // input names one file in both and expects the program to see that they are the same. A path
  // without the placeholder, such as /dev/full, stays as it is.
  child.appendOutputTo = Expand(child.appendOutputTo, dir.path());
  const CliResult r = RunCli(args, c.input, child);
  // These three are EXPECT, not ASSERT, so a wrong exit code does not hide the message and the
  // output, which usually tell what went wrong.
  EXPECT_EQ(r.exitCode, c.exitCode);
  // The expected message gets the same path as the arguments did, since the program names a file
  // as it was given on the command line. Bytes that are not UTF-8 are the exception: they are
  // expected in printable form, as \xD0 in the row with such a file name.
  EXPECT_EQ(r.err, Expand(c.err, dir.path()));
  // Rows that append the output to a file expect an empty string here.
  EXPECT_EQ(r.out, c.out);
}

// Some rows fix which of two errors wins. A bad byte later in the same line is reported ahead of a
// refused letter: 40 times "аса" is 240 bytes, "аб" and 100 x make 344, so the byte is number 345.
// When the bad byte stands on the next line, the refused letter at column 121 is reported. The
// endless replacement turns "ааб" into "аббаа", then "ббаабаа", two letters more each time; it
// meets the pass bound when memory is not limited and runs out of memory first under 32 MiB.
const ErrorCase kErrors[] = {
    // The command line.
    {"NoMode", {}, "", kUsageError, "slovokrut-cli: не задан режим" + kHint},
    {"UnknownMode", {"rot13"}, "", kUsageError, "slovokrut-cli: неизвестный режим «rot13»" + kHint},
    {"UnknownLongOption",
     {"atbash", "--bogus=1"},
     "",
     kUsageError,
     "slovokrut-cli: неизвестный параметр «--bogus»" + kHint},
    {"UnknownShortOption",
     {"atbash", "-x"},
     "",
     kUsageError,
     "slovokrut-cli: неизвестный параметр «-x»" + kHint},
    {"FlagGivenAValue",
     {"atbash", "--decode=yes"},
     "",
     kUsageError,
     "slovokrut-cli: параметр «--decode» не принимает значения" + kHint},
    {"OptionWithoutValueLong",
     {"template", "--syllable"},
     "",
     kUsageError,
     "slovokrut-cli: параметру «--syllable» нужно значение" + kHint},
    {"OptionWithoutValueShort",
     {"template", "-s"},
     "",
     kUsageError,
     "slovokrut-cli: параметру «-s» нужно значение" + kHint},
    {"MissingSyllable",
     {"vowel-echo"},
     "а\n",
     kUsageError,
     "slovokrut-cli: режиму «vowel-echo» нужен слог: -s ТЕКСТ" + kHint},
    {"SyllableForSubstitution",
     {"atbash", "-s", "гу"},
     "а\n",
     kUsageError,
     "slovokrut-cli: режим «atbash» не вставляет слог, -s ему не нужен" + kHint},
    {"MissingFind",
     {"replace", "-r", "x"},
     "а\n",
     kUsageError,
     "slovokrut-cli: режиму «replace» нужен искомый текст: -f ТЕКСТ" + kHint},
    {"MissingReplacement",
     {"replace", "-f", "x"},
     "а\n",
     kUsageError,
     "slovokrut-cli: режиму «replace» нужна замена: -r ТЕКСТ" + kHint},
    {"FindForOtherMode",
     {"atbash", "-f", "x"},
     "а\n",
     kUsageError,
     "slovokrut-cli: -f и -r нужны только режиму «replace»" + kHint},
    {"ReplaceHasNoDecode",
     {"replace", "-f", "a", "-r", "b", "-d"},
     "а\n",
     kUsageError,
     "slovokrut-cli: у режима «replace» нет обратного хода (-d)" + kHint},
    {"GuessHasNoDecode",
     {"guess", "-d"},
     "а\n",
     kUsageError,
     "slovokrut-cli: режим «guess» сам расшифровывает, -d ему не нужен" + kHint},
    {"SyllableForGuess",
     {"guess", "-s", "гу"},
     "а\n",
     kUsageError,
     "slovokrut-cli: режим «guess» не вставляет слог, -s ему не нужен" + kHint},
    {"WhichForOtherMode",
     {"atbash", "--which"},
     "а\n",
     kUsageError,
     "slovokrut-cli: --which нужен только режиму «guess»" + kHint},
    {"WhichGivenAValue",
     {"guess", "--which=1"},
     "а\n",
     kUsageError,
     "slovokrut-cli: параметр «--which» не принимает значения" + kHint},
    {"UnknownEncoding",
     {"atbash", "-e", "koi8-r"},
     "а\n",
     kUsageError,
     "slovokrut-cli: неизвестная кодировка «koi8-r»: допустимы utf-8 и cp1251" + kHint},
    {"SyllableOutsideCodePage",
     {"vowel-echo", "-s", "☺"},
     "а\n",
     kUsageError,
     "slovokrut-cli: слог «☺» не годится: знака «☺» (U+263A) нет в кодовой странице 1251" + kHint},
    {"SyllableOutsideCodePageDecode",
     {"template", "-d", "-s", "日本"},
     "а\n",
     kUsageError,
     "slovokrut-cli: слог «日本» не годится: знака «日» (U+65E5) нет в кодовой странице 1251" +
         kHint},
    {"SyllableWithNewline",
     {"vowel-echo", "-s", "с\nс"},
     "а\n",
     kUsageError,
     "slovokrut-cli: слог «с\\x0Aс» не годится: в нём перевод строки (U+000A)" + kHint},
    {"SyllableWithCarriageReturn",
     {"vowel-echo", "-s", "с\r"},
     "а\n",
     kUsageError,
     "slovokrut-cli: слог «с\\x0D» не годится: в нём возврат каретки (U+000D)" + kHint},
    {"SyllableNotUtf8",
     {"vowel-echo", "-s", "\xE0"},
     "а\n",
     kUsageError,
     "slovokrut-cli: слог не в UTF-8" + kHint},
    {"FindWithNewline",
     {"replace", "-f", "а\nб", "-r", "x"},
     "а\n",
     kUsageError,
     "slovokrut-cli: искомый текст не может содержать перевод строки" + kHint},
    {"ReplacementWithNewline",
     {"replace", "-f", "а", "-r", "x\n"},
     "а\n",
     kUsageError,
     "slovokrut-cli: замена не может содержать перевод строки" + kHint},
    {"UnknownShortOptionIsALetter",
     {"-ж", "atbash"},
     "",
     kUsageError,
     "slovokrut-cli: неизвестный параметр «-ж»" + kHint},
    {"UnknownModeNotUtf8",
     {"\xFFmode\x01"},
     "",
     kUsageError,
     "slovokrut-cli: неизвестный режим «\\xFFmode\\x01»" + kHint},
    {"FindOutsideCodePageInCp1251",
     {"replace", "-e", "cp1251", "-f", "☺", "-r", "x"},
     "а\n",
     kUsageError,
     "slovokrut-cli: искомый текст «☺» не годится: знака «☺» (U+263A) нет в кодовой странице "
     "1251" +
         kHint},
    {"ReplacementOutsideCodePageInCp1251",
     {"replace", "-e", "cp1251", "-f", "а", "-r", "б😀"},
     "а\n",
     kUsageError,
     "slovokrut-cli: замена «б😀» не годится: знака «😀» (U+1F600) нет в кодовой странице 1251" +
         kHint},
    // The inputs.
    {"MissingFile",
     {"atbash", "{dir}/good.txt", "{dir}/missing.txt"},
     "",
     kInputError,
     "slovokrut-cli: {dir}/missing.txt: не удаётся открыть: нет такого файла\n",
     "я\n"},
    {"EmptyFileName",
     {"atbash", ""},
     "",
     kInputError,
     "slovokrut-cli: «»: не удаётся открыть: нет такого файла\n"},
    {"PathThroughAFile",
     {"atbash", "{dir}/good.txt/x"},
     "",
     kInputError,
     "slovokrut-cli: {dir}/good.txt/x: не удаётся открыть: часть пути не каталог\n"},
    {"SymbolicLinkLoop",
     {"atbash", "{dir}/loop"},
     "",
     kInputError,
     "slovokrut-cli: {dir}/loop: не удаётся открыть: слишком много символических ссылок подряд\n"},
    {"FileNameTooLong",
     {"atbash", "{dir}/" + std::string(300, 'x')},
     "",
     kInputError,
     "slovokrut-cli: {dir}/" + std::string(300, 'x') +
         ": не удаётся открыть: слишком длинное имя файла\n"},
    {"NonBlockingStandardInput",
     {"atbash"},
     "",
     kInputError,
     "slovokrut-cli: стандартный ввод: ошибка чтения: поток в неблокирующем режиме и сейчас не "
     "готов\n",
     "",
     {.nonBlockingInput = true}},
    {"FileNameNotUtf8",
     {"atbash", "{dir}/\xD0.txt"},
     "",
     kInputError,
     "slovokrut-cli: {dir}/\\xD0.txt: не удаётся открыть: нет такого файла\n"},
    {"InputIsTheOutput",
     {"atbash", "{dir}/good.txt"},
     "",
     kInputError,
     "slovokrut-cli: {dir}/good.txt: входной файл совпадает с файлом вывода\n",
     "",
     {.appendOutputTo = "{dir}/good.txt"}},
    {"StandardInputIsTheOutput",
     {"atbash"},
     "",
     kInputError,
     "slovokrut-cli: стандартный ввод: входной файл совпадает с файлом вывода\n",
     "",
     {.inputFrom = "{dir}/good.txt", .appendOutputTo = "{dir}/good.txt"}},
    {"ClosedStandardInputAfterAFile",
     {"atbash", "{dir}/good.txt", "-"},
     "",
     kInputError,
     "slovokrut-cli: стандартный ввод: ошибка чтения: поток закрыт\n",
     "я\n",
     {.closedInput = true}},
    {"WriteFailureBeforeAnInvalidLine",
     {"atbash"},
     "аб\nв\xFFг\n",
     kInputError,
     "slovokrut-cli: ошибка записи: на диске нет места\n",
     "",
     {.appendOutputTo = "/dev/full"}},
    // Each "ббаа" makes a new "аб": the line grows past the memory there is.
    {"OutOfMemoryKeepsTheLinesBefore",
     {"replace", "-f", "аб", "-r", "ббаа"},
     FirstLines() + "ааб\n",
     kInputError,
     "slovokrut-cli: не хватает памяти для такого длинного текста\n",
     FirstLines(),
     {.memoryLimit = std::size_t{32} << 20}},
    // Places past the edges of the pieces a long line is read in (a quarter of a megabyte):
    // a byte that is no UTF-8 right after one, a letter cut by one, an insertion across one.
    {"InvalidUtf8RightAfterAPieceEdge",
     {"atbash"},
     std::string(kPiece - 1, 'x') + "\xFF\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 262144: неверная последовательность "
     "UTF-8 (0xFF); текст в cp1251 читается с -e cp1251\n"},
    {"InvalidUtf8AfterALetterAcrossAPieceEdge",
     {"vowel-echo", "-s", "с"},
     "а\n" + std::string(kPiece - 4, 'x') + "я\xFF\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 262143: неверная последовательность "
     "UTF-8 (0xFF); текст в cp1251 читается с -e cp1251\n",
     "аса\n"},
    {"InvalidUtf8InALongLineUnderReplace",
     {"replace", "-f", "x", "-r", "yy"},
     std::string(3 * kPiece, 'x') + "\xC0\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 786433: неверная последовательность "
     "UTF-8 (0xC0); текст в cp1251 читается с -e cp1251\n"},
    {"NotAnEncodingPastManyPieces",
     {"vowel-echo", "-s", "с", "-d"},
     "кт\n" + Repeat("аса", 300000) + "аб\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, столбец 900001: за буквой «а» должно идти "
     "«са»: это не текст, зашифрованный этим режимом и слогом\n",
     "кт\n"},
    // The letter's insertion begins before a piece's edge and goes wrong after it.
    {"NotAnEncodingAcrossAPieceEdge",
     {"vowel-echo", "-s", "с", "-d"},
     Repeat("аса", kPiece / 6) + "асб\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, столбец 131071: за буквой «а» должно идти "
     "«са»: это не текст, зашифрованный этим режимом и слогом\n"},
    {"NotAnEncodingAcrossAPieceEdgeCp1251",
     {"template", "-s", "гу", "-d", "-e", "cp1251"},
     Repeat(Cp1251Of("ага"), kPiece / 3) + Cp1251Of("агб\n"),
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, столбец 262144: за буквой «а» должно идти "
     "«га»: это не текст, зашифрованный этим режимом и слогом\n"},
    {"Directory",
     {"atbash", "{dir}"},
     "",
     kInputError,
     "slovokrut-cli: {dir}: это каталог, а не файл\n"},
    {"InvalidUtf8",
     {"atbash"},
     "аб\nв\xFFг\nд\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 3: неверная последовательность UTF-8 "
     "(0xFF); текст в cp1251 читается с -e cp1251\n",
     "яю\n"},
    // A file saved as UTF-16 (Windows' "Unicode") is told apart by its mark, in either order
    // and in every mode; a mark anywhere but at the start is only a wrong byte.
    {"Utf16LowFirst",
     {"atbash"},
     std::string("\xFF\xFE\x30\x04\n\x00", 6),
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 1: неверная последовательность UTF-8 "
     "(0xFF); в начале метка UTF-16 (FF FE): текст в UTF-16 перекодируйте в UTF-8 (iconv -f "
     "UTF-16 -t UTF-8), а текст в cp1251 читается с -e cp1251\n"},
    {"Utf16HighFirstUnderReplace",
     {"replace", "-f", "а", "-r", "б"},
     std::string("\xFE\xFF\x04\x30\x00\n", 6),
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 1: неверная последовательность UTF-8 "
     "(0xFE); в начале метка UTF-16 (FE FF): текст в UTF-16 перекодируйте в UTF-8 (iconv -f "
     "UTF-16 -t UTF-8), а текст в cp1251 читается с -e cp1251\n"},
    {"Utf16UnderGuess",
     {"guess"},
     std::string("\xFF\xFE\x30\x04\n\x00", 6),
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 1: неверная последовательность UTF-8 "
     "(0xFF); в начале метка UTF-16 (FF FE): текст в UTF-16 перекодируйте в UTF-8 (iconv -f "
     "UTF-16 -t UTF-8), а текст в cp1251 читается с -e cp1251\n"},
    {"Utf16MarkPastTheStart",
     {"vowel-echo", "-s", "с"},
     "а\n\xFF\xFE\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 1: неверная последовательность UTF-8 "
     "(0xFF); текст в cp1251 читается с -e cp1251\n",
     "аса\n"},
    {"TruncatedUtf8AtLineEnd",
     {"vowel-echo", "-s", "с"},
     "а\nа\xD0\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 3: неверная последовательность UTF-8 "
     "(0xD0); текст в cp1251 читается с -e cp1251\n",
     "аса\n"},
    {"OverlongUtf8",
     {"atbash"},
     "\xC0\xAF\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 1: неверная последовательность UTF-8 "
     "(0xC0); текст в cp1251 читается с -e cp1251\n"},
    {"SurrogateInUtf8",
     {"atbash"},
     "ok \xED\xA0\x80\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 4: неверная последовательность UTF-8 "
     "(0xED); текст в cp1251 читается с -e cp1251\n"},
    {"InvalidUtf8InAFile",
     {"atbash", "{dir}/good.txt", "-"},
     "ok\n\x80",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 1: неверная последовательность UTF-8 "
     "(0x80); текст в cp1251 читается с -e cp1251\n",
     "я\nok\n"},
    {"InvalidUtf8UnderReplace",
     {"replace", "-f", "а", "-r", "б"},
     "а\n\xFE\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 1: неверная последовательность UTF-8 "
     "(0xFE); текст в cp1251 читается с -e cp1251\n",
     "б\n"},
    // The guess weighs the whole text before it writes any of it.
    {"InvalidUtf8UnderGuessWritesNothing",
     {"guess"},
     "нагашага\nв\xFFг\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 3: неверная последовательность UTF-8 "
     "(0xFF); текст в cp1251 читается с -e cp1251\n"},
    // Its byte counted from the line's start, though the line began blocks of reading before.
    {"InvalidUtf8UnderGuessFarIntoALongLine",
     {"guess"},
     "а\n" + std::string(std::size_t{3} << 20, 'x') + "\xFF\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 3145729: неверная последовательность "
     "UTF-8 (0xFF); текст в cp1251 читается с -e cp1251\n"},
    {"MissingFileUnderGuessWritesNothing",
     {"guess", "{dir}/good.txt", "{dir}/missing.txt"},
     "",
     kInputError,
     "slovokrut-cli: {dir}/missing.txt: не удаётся открыть: нет такого файла\n"},
    // UTF-8 read as code page 1251 is named, not decoded into other nonsense.
    {"GuessOfUtf8ReadAsCp1251",
     {"guess", "-e", "cp1251"},
     "Встречаемся завтра у старой водокачки\n",
     kInputError,
     "slovokrut-cli: Не угадать: это текст в UTF-8, прочитанный как cp1251: "
     "«Р’СЃС‚СЂРµС‡Р°РµРјСЃСЏ» "
     "в нём — это «Встречаемся» (текст в UTF-8 читается без -e cp1251)\n"},
    {"GuessWhichOfUtf8ReadAsCp1251",
     {"guess", "--which", "-e", "cp1251"},
     "Это не кэш-файл.\n",
     kInputError,
     "slovokrut-cli: Не угадать: это текст в UTF-8, прочитанный как cp1251: «Р­С‚Рѕ» в нём — "
     "это «Это» (текст в UTF-8 читается без -e cp1251)\n"},
    // The same bytes in UTF-8 are the letters they make there: their cp1251 is that UTF-8.
    {"GuessOfUtf8ReadAsCp1251AndWrittenAsUtf8",
     {"guess"},
     "Р­С‚Рѕ РЅРµ РєСЌС€-С„Р°Р№Р».\n",
     kInputError,
     "slovokrut-cli: Не угадать: это текст в UTF-8, прочитанный как cp1251: «Р­С‚Рѕ» в нём — "
     "это «Это»\n"},
    // "наша" may be "на" with "шу" after every vowel.
    {"GuessTooShort",
     {"guess"},
     "наша\n",
     kInputError,
     "slovokrut-cli: Не угадать: текст короткий или неоднозначный. Подходят: текст как есть; "
     "template -s шу -d (все, лучшие первыми: --which)\n"},
    {"GuessTooShortWhichListsEveryCandidate",
     {"guess", "--which"},
     "наша\n",
     kInputError,
     "slovokrut-cli: Не угадать: текст короткий или неоднозначный. Подходят: текст как есть; "
     "template -s шу -d (все, лучшие первыми: --which)\n",
     "none\ntemplate -s шу -d\n"},
    {"DecodeRefusalQuotesALongSyllableShort",
     {"template", "-s", std::string(120000, 'g'), "-d"},
     "на\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, столбец 2: за буквой «а» должно идти «" +
         std::string(60, 'g') + "…»: это не текст, зашифрованный этим режимом и слогом\n"},
    // Every "ббаа" makes a new "аб" with the "а" before it: the text grows for ever.
    {"ReplaceThatNeverEnds",
     {"replace", "-f", "аб", "-r", "ббаа"},
     "та\nааб\nб\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2: Замена остановлена после 8388612 проходов, не "
     "дойдя до конца: каждая замена снова создаёт искомый текст\n",
     "та\n"},
    {"NotAnEncodingTemplate",
     {"template", "-s", "гу", "-d"},
     "нагашага\nнагашаг\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, столбец 6: за буквой «а» должно идти «га»: "
     "это не текст, зашифрованный этим режимом и слогом\n",
     "наша\n"},
    {"NotAnEncodingEcho",
     {"vowel-echo", "-s", "с", "-d"},
     "☺ аса осу\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, столбец 7: за буквой «о» должно идти «со»: "
     "это не текст, зашифрованный этим режимом и слогом\n"},
    {"NotAnEncodingConsonant",
     {"consonant-echo", "-s", "у", "-d"},
     "Б\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, столбец 1: за буквой «Б» должно идти «уБ»: "
     "это не текст, зашифрованный этим режимом и слогом\n"},
    // What the user typed comes back printable: a terminal would act on the escape sequence.
    {"NotAnEncodingSyllableWithAnEscape",
     {"template", "-s", "\x1B[31mX", "-d"},
     "мах\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, столбец 2: за буквой «а» должно идти "
     "«\\x1B[31mа»: это не текст, зашифрованный этим режимом и слогом\n"},
    {"NotAnEncodingSyllableDelete",
     {"vowel-echo", "-s", "\x7F", "-d"},
     "мах\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, столбец 2: за буквой «а» должно идти "
     "«\\x7Fа»: это не текст, зашифрованный этим режимом и слогом\n"},
    // Lines longer than any vector, so that the decoding's vector road meets what is wrong.
    {"InvalidUtf8AfterARefusedLetterInItsLine",
     {"vowel-echo", "-s", "с", "-d"},
     "аса\n" + Repeat("аса", 40) + "аб" + std::string(100, 'x') + "\xFF\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, байт 345: неверная последовательность UTF-8 "
     "(0xFF); текст в cp1251 читается с -e cp1251\n",
     "а\n"},
    {"NotAnEncodingBeforeInvalidUtf8OnTheNextLine",
     {"vowel-echo", "-s", "с", "-d"},
     "аса\n" + Repeat("аса", 40) + "аб\n\xFF\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, столбец 121: за буквой «а» должно идти «са»: "
     "это не текст, зашифрованный этим режимом и слогом\n",
     "а\n"},
    {"InvalidUtf8BeforeARefusedLetter",
     {"vowel-echo", "-s", "с", "-d"},
     Repeat("аса", 40) + "\xC3\x28аб\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 241: неверная последовательность UTF-8 "
     "(0xC3); текст в cp1251 читается с -e cp1251\n"},
    {"CutCharacterAfterOthersInALongLine",
     {"vowel-echo", "-s", "с", "-d"},
     Repeat("аса", 40) + "—аса\xE2\x80\n",
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 1, байт 250: неверная последовательность UTF-8 "
     "(0xE2); текст в cp1251 читается с -e cp1251\n"},
    {"NotAnEncodingCp1251",
     {"template", "-s", "г", "-d", "-e", "cp1251"},
     Cp1251Of("аа\nаб\n"),
     kInputError,
     "slovokrut-cli: стандартный ввод: строка 2, столбец 1: за буквой «а» должно идти «а»: "
     "это не текст, зашифрованный этим режимом и слогом\n",
     Cp1251Of("а\n")},
};

// The row's name becomes the last part of the test's name, so it must be unique in the table and
// made of letters, digits and underscores only, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Cli, Errors, ::testing::ValuesIn(kErrors),
                         [](const auto& info) { return std::string(info.param.name); });

// Run as nobody under root, which reads every file, so that the mode holds in CI as well.
TEST(Errors, UnreadableFile) {
  // This case stands outside the table because it needs file permissions and another user for the
  // child, which the shared steps do not set up. It therefore builds its own arguments and message
  // with the real path, without a placeholder.
  const TempDir dir;
  // Written while the file still has its usual permissions; they are taken away only afterwards.
  const std::string file = dir.Write("secret.txt", "а\n");
  // The directory is open to all, so that only the file's own mode keeps it from being read.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all |
                                               std::filesystem::perms::group_exec |
                                               std::filesystem::perms::others_exec);
  // Replaces the whole mode, so not even the owner keeps a right to read. The directory above
  // stays passable, which matters for the message: if it were closed, the failure would come from
  // the path and not from the file itself.
  std::filesystem::permissions(file, std::filesystem::perms::none);
  // The empty braces are the standard input, which this run does not need as it names a file.
  const CliResult r = RunCli({"atbash", file}, {}, {.asNobody = true});
  EXPECT_EQ(r.exitCode, kInputError);
  // Checks the reason as well as the failure: a file that exists but may not be read must not be
  // reported as missing, which has a message of its own in the table.
  EXPECT_EQ(r.err, "slovokrut-cli: " + file + ": не удаётся открыть: нет прав на чтение\n");
  EXPECT_EQ(r.out, "");
}

// More occurrences on one line than the shared loop's pass bound still all get replaced,
// since the bound only counts passes beyond one per character of the line.
TEST(Errors, ManyOccurrencesOnOneLineAreNotCut) {
  // 1048577 letters, one more than 2 to the power of 20, and each of them is an occurrence of the
  // find text. The replacement "b" never makes a new "a", so the work ends by itself after one
  // replacement per letter, unlike the "ббаа" rows above.
  const std::string line((std::size_t{1} << 20) + 1, 'a');
  // The short first line shows that lines before the long one come out too, and in their order.
  const CliResult r = RunCli({"replace", "-f", "a", "-r", "b"}, "a\n" + line + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The long line must keep its length and hold no "a" at all. A loop that stopped at 2 to the
  // power of 20 replacements would leave exactly one letter unchanged, and this comparison would
  // catch it.
  EXPECT_EQ(r.out, "b\n" + std::string(line.size(), 'b') + "\n");
}

}  // namespace
}  // namespace slovokrut::test
