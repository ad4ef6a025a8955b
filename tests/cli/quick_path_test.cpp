// The quick way through whole lines against the general one, line by line: the same output,
// the same message and the same lines written before a failure, for every mode that has a
// quick way and for texts that lead it off it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/cli_error.h"
#include "cli/input_lines.h"
#include "cli/line_encoding.h"
#include "cli/modes.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/quick_lines.h"
#include "core/games/insert_syllable.h"
#include "core/games/syllable_bytes.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"
#include "tests/support/repeat.h"
#include "tests/support/temp_file.h"

namespace slovokrut::cli {
namespace {

using namespace std::string_literals;

struct Outcome {
  std::string out;
  std::string error;  // empty when the input went through
};

Outcome Transform(LineEncoding& encoding, const std::string& input, std::size_t bufferSize) {
  const test::TempFile in(input);
  std::FILE* sink = std::tmpfile();
  if (sink == nullptr) throw std::runtime_error("tmpfile");
  Outcome outcome;
  {
    Output output(fileno(sink), 64);
    try {
      TransformInput(in.fd(), "ввод", encoding, output, bufferSize);
    } catch (const InputError& e) {
      outcome.error = e.what();
    }
    output.Flush();
  }
  std::rewind(sink);
  char chunk[4096];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, sink)) > 0;) {
    outcome.out.append(chunk, n);
  }
  std::fclose(sink);
  return outcome;
}

struct ModeCase {
  const char* mode;
  bool decode;
  std::string syllable;
  std::string find = {};
  std::string replacement = {};
};

// The options as the command line gives them.
Options OptionsFor(const ModeCase& m, Encoding encoding = Encoding::Utf8) {
  std::vector<std::string> words = {"slovokrut-cli", m.mode};
  if (std::holds_alternative<InsertMode>(FindMode(m.mode)->operation)) {
    words.insert(words.end(), {"-s", m.syllable});
  }
  if (std::holds_alternative<FindReplace>(FindMode(m.mode)->operation)) {
    words.insert(words.end(), {"-f", m.find, "-r", m.replacement});
  }
  if (m.decode) words.emplace_back("-d");
  if (encoding == Encoding::Cp1251) words.insert(words.end(), {"-e", "cp1251"});
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  return ParseOptions(static_cast<int>(words.size()), argv.data());
}

std::string ModeName(const ModeCase& m) {
  return std::string(m.mode) + (m.decode ? " -d" : "") + " «" + m.syllable + m.find + "» «" +
         m.replacement + "»";
}

// What the insertion makes of `text`, to decode.
std::string Encoded(const std::string& text, const std::string& syllable, InsertMode mode) {
  Cp1251Text bytes;
  Utf8ToCp1251(text, bytes);
  InsertSyllable(bytes.bytes, SyllableBytes(EncodeCp1251(DecodeUtf8(syllable))), mode);
  return Cp1251ToUtf8(bytes.bytes, bytes.outside);
}

const std::string kAlphabet = "абвгдеёжзийклмнопрстуфхцчшщъыьэюяАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ";

// Every two-byte sequence D0 80 .. D1 BF, letters or not, each between letters.
std::string AllD0D1() {
  std::string text;
  for (char32_t c = 0x400; c < 0x480; ++c) text += "ж" + EncodeUtf8(c) + "а ";
  return text + "\n";
}

// Letters after every number of ASCII bytes up to two blocks of sixteen, so that a letter
// straddles every place where a block ends.
std::string Shifted() {
  std::string text;
  for (int shift = 0; shift <= 33; ++shift) {
    text += std::string(shift, '.') + "ёЁаЯщЪьбюАБВГДЕЖ\n" + std::string(shift, ' ') + "ёЁ—щ\n";
  }
  return text;
}

using test::Repeat;

struct TextCase {
  const char* name;
  std::string text;
};

const std::vector<TextCase>& Texts() {
  static const std::vector<TextCase> texts = {
      {"Empty", ""},
      {"Alphabet", kAlphabet + "\n" + kAlphabet + " " + kAlphabet + "\n"},
      {"EveryD0D1Sequence", AllD0D1()},
      {"LettersAcrossBlocks", Shifted()},
      {"AsciiOnly", "Hello, world! 0123456789 e-mail\n\tOK\n"},
      {"OutsideTheCodePage", "мир ǅ 漢字 😀 \u0098 ∑ Ѐ ѐ Ѡ ա ё\n"s},
      {"InTheCodePageNotLetters", "«цитата» — №5 … € ‰ Ђ ў Ї і ґ\n"},
      {"ZeroBytes", "ма\0ма\n\0\nа\0"s},
      {"CrLfAndLoneCr", "мама\r\nпапа\r\n\r\nа\rб\n\r"},
      {"LastLineWithoutNewline", "первая\nвторая"},
      {"EmptyLines", "\n\n\nа\n\n"},
      {"LongLine",
       std::string(3000, 'x') + kAlphabet + std::string(2000, ' ') + kAlphabet + "\n" + "ещё\n"},
      {"StrayContinuation", "мама\nпапа\nба\x80ба\nдед\n"},
      {"LeadBeforeAscii", "мама\nа\xD0z\n"},
      {"LeadAtTheEnd", "мама\nпапа\xD1"},
      {"LeadBeforeLead", "мама\n\xD0\xD1\x80\n"},
      {"TruncatedThreeBytes", "мама\n—\xE2\x80\n"},
      {"Overlong", "мама\n\xC0\xAF\n"},
      {"OverlongD0Range", "мама\n\xE0\x90\x80\n"},
      {"Surrogate", "мама\n\xED\xA0\x80\n"},
      {"AboveUnicode", "мама\n\xF4\x90\x80\x80\n"},
      {"InvalidLeadByte", "мама\n\xF5\n"},
      {"InvalidAfterManyLines", Shifted() + Shifted() + "ок\xFF\n" + "дальше\n"},
      {"InvalidInLongLine", std::string(5000, 'y') + "а\xD0"s + "\n"},
      {"Cp1251Bytes", "\xEC\xE0\xEC\xE0\n"},
      // Lines whose output would not fit the room the quick way takes at once: written in
      // pieces, and not at all when they are not UTF-8 to their end.
      {"LongLinesOfLetters",
       kAlphabet + "\n" + Repeat("мама ", 20000) + "\nок\n" + Repeat("ёж", 30000)},
      {"InvalidAtTheEndOfALongLine", "ок\n" + Repeat("мама ", 20000) + "\xFF\nдальше\n"},
      // Texts the decodings take, and one that goes wrong late in a long line.
      {"EncodedVowelEcho", Encoded(kAlphabet + "\nмир ☺ Ё\r\n" + Repeat("мама ", 3000) + "\n", "с",
                                   InsertMode::VowelEcho)},
      {"EncodedTemplate",
       Encoded(kAlphabet + "\n" + Repeat("ёлка ", 3000), "гу", InsertMode::VowelTemplate)},
      {"EncodedConsonantEcho",
       Encoded(kAlphabet + "\n" + Repeat("шуба ", 3000) + "\n", "у", InsertMode::ConsonantEcho)},
      {"EncodedThenWrongLate",
       Encoded("ок\n" + Repeat("мама ", 3000), "с", InsertMode::VowelEcho) + "аб\n"},
      // Find texts across the places a small buffer cuts a line at, and replacements that
      // make new occurrences with what is around them.
      {"ForReplace",
       Repeat("Тарелка и плита, ТАТА та. ", 500) + "\n" + Repeat("ааааб аабб ", 300) + "\nёЁёЁ\n"},
  };
  return texts;
}

const ModeCase kModes[] = {
    {"atbash", false, ""},
    {"atbash", true, ""},
    {"pair-swap", false, ""},
    {"pair-swap", true, ""},
    {"vowel-swap", false, ""},
    {"vowel-swap", true, ""},
    {"consonant-swap", false, ""},
    {"consonant-swap", true, ""},
    {"template", false, "гу"},
    {"template", false, "г"},
    {"template", false, ""},
    {"vowel-echo", false, "с"},
    {"vowel-echo", false, ""},
    {"vowel-echo", false, "ab"},
    {"consonant-echo", false, "у"},
    {"consonant-echo", false, "ёЁ"},
    // Longer than the sixteen bytes the table copies at once.
    {"vowel-echo", false, "абвгдеёжзийклмнопрст"},
    {"template", false, "абвгдеёжзийклмнопрст"},
    {"vowel-echo", true, "с"},
    {"vowel-echo", true, "ёЁж"},
    {"template", true, "гу"},
    {"template", true, ""},
    {"consonant-echo", true, "у"},
    {"replace", false, "", "та", "ляй"},
    {"replace", false, "", "т", "ТТ"},
    {"replace", false, "", "a", "b"},
    {"replace", false, "", "ТАТ", "т"},
    {"replace", false, "", "аб", "б"},
    {"replace", false, "", "а", "аа"},
    {"replace", false, "", "ёЁ", "Е"},
    {"replace", false, "", "мама ", ""},
    {"replace", false, "", "a\r", "R"},
    {"replace", false, "", "", "x"},
    {"replace", false, "", "😀", "—"},
};

// In code page 1251 every byte is a character: the same texts are other letters there, and no
// byte stops the quick way.
TEST(QuickPath, MatchesTheGeneralPathLineByLine) {
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1251}) {
    for (const ModeCase& m : kModes) {
      // A find text the code page cannot hold is refused for it.
      if (encoding == Encoding::Cp1251 && m.find == "😀") continue;
      const Options options = OptionsFor(m, encoding);
      LineEncoding quick(options, Paths::Quick);
      LineEncoding general(options, Paths::GeneralOnly);
      const std::string name =
          ModeName(m) + (encoding == Encoding::Cp1251 ? " -e cp1251" : "") + ", ";
      for (const TextCase& t : Texts()) {
        for (const std::size_t buffer : {std::size_t{16}, std::size_t{100}, std::size_t{1} << 18}) {
          const Outcome expected = Transform(general, t.text, buffer);
          const Outcome got = Transform(quick, t.text, buffer);
          EXPECT_EQ(got.out, expected.out) << name << t.name << ", buffer " << buffer;
          EXPECT_EQ(got.error, expected.error) << name << t.name << ", buffer " << buffer;
        }
      }
    }
  }
}

// Without this the comparison above could pass with no quick way at all.
TEST(QuickPath, EveryModeHasAQuickWay) {
  for (const Encoding encoding : {Encoding::Utf8, Encoding::Cp1251}) {
    for (const ModeCase& m : kModes) {
      if (encoding == Encoding::Cp1251 && m.find == "😀") continue;
      const Options options = OptionsFor(m, encoding);
      const std::string name = ModeName(m) + (encoding == Encoding::Cp1251 ? " -e cp1251" : "");
      EXPECT_TRUE(LineEncoding(options, Paths::Quick).Quick()) << name;
      EXPECT_FALSE(LineEncoding(options, Paths::GeneralOnly).Quick()) << name;
    }
  }
}

// The quick way stops at the start of the line that is not UTF-8, having written only the
// lines before it.
TEST(QuickPath, StopsAtTheLineThatIsNotUtf8) {
  const auto rewrite = LetterRewrite::ForSubstitution(TableFor(SubstituteMode::AlphabetReverse));
  ASSERT_NE(rewrite, nullptr);
  std::FILE* sink = std::tmpfile();
  ASSERT_NE(sink, nullptr);
  {
    Output output(fileno(sink));
    const std::string lines = "абв\nгд\xD0z\nеж\n";
    EXPECT_EQ(RewriteLines(*rewrite, lines, output), 7u);
    output.Flush();
  }
  std::rewind(sink);
  char text[16] = {};
  const std::size_t n = std::fread(text, 1, sizeof text, sink);
  EXPECT_EQ(std::string(text, n), "яюэ\n");
  std::fclose(sink);
}

}  // namespace
}  // namespace slovokrut::cli
