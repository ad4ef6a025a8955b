// The tables against the transformation they are made from: for every mode that changes
// letters one at a time, UTF-8 and UTF-16 text rewritten directly equals the text taken into
// code page 1251, transformed and brought back, over every character there is.

#include "core/letter_rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "core/insert_syllable.h"
#include "core/substitute_letters.h"
#include "core/transform_error.h"
#include "core/utf8.h"

namespace slovokrut {
namespace {

using namespace std::string_literals;

struct Mode {
  const char* name;
  LetterRewrite::Transform transform;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

Mode Substitution(const char* name, SubstituteMode mode, bool inverse) {
  const SubstitutionTable& table = inverse ? InverseTable(mode) : TableFor(mode);
  return {name, [&table](std::string& text) {
            for (char& c : text) c = static_cast<char>(table[static_cast<unsigned char>(c)]);
          }};
}

Mode Insertion(const char* name, InsertMode mode, const char* utf8Syllable) {
  Cp1251Text syllable;
  Utf8ToCp1251(utf8Syllable, syllable);
  return {name,
          [mode, bytes = syllable.bytes](std::string& text) { InsertSyllable(text, bytes, mode); }};
}

// Every character of the basic plane but the surrogates and some of every other plane, each
// between two letters, and the letters at every place where a block of sixteen bytes ends.
std::u32string EveryCharacter() {
  std::u32string text;
  for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 251) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    text += U'ж';
    text += c;
    text += U'а';
    if (c % 64 == 0) text += U'\n';
  }
  for (int shift = 0; shift <= 33; ++shift) {
    text += std::u32string(shift, U'.') + U"ёЁаЯщЪьбюАБВГДЕЖ\n" + std::u32string(shift, U' ') +
            U"ёЁ—щ\n";
  }
  return text;
}

std::string Utf8Of(std::u32string_view text) {
  std::string out;
  EncodeUtf8(text, out);
  return out;
}

std::u16string Utf16Of(std::u32string_view text) {
  std::u16string out;
  for (const char32_t c : text) {
    if (c > 0xFFFF) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

std::string GeneralUtf8(const Mode& mode, std::string_view utf8) {
  Cp1251Text text;
  Utf8ToCp1251(utf8, text);
  mode.transform(text.bytes);
  return Cp1251ToUtf8(text.bytes, text.outside);
}

std::u16string GeneralUtf16(const Mode& mode, std::u16string_view utf16) {
  Cp1251Text text = EncodeCp1251(utf16);
  mode.transform(text.bytes);
  return DecodeCp1251(text.bytes, text.outside);
}

// The room each rewrite asks for and not a byte more, so that a sanitizer sees a write past it.
std::string QuickUtf8(const LetterRewrite& rewrite, std::string_view utf8, std::size_t* used) {
  std::vector<char> out(rewrite.MaxUtf8Output(utf8.size()));
  std::size_t produced = 0;
  *used = rewrite.RewriteUtf8(utf8, out.data(), produced);
  return std::string(out.data(), produced);
}

std::u16string QuickUtf16(const LetterRewrite& rewrite, std::u16string_view utf16) {
  std::vector<char16_t> out(rewrite.MaxUtf16Output(utf16.size()));
  const std::size_t produced = rewrite.RewriteUtf16(utf16, out.data());
  return std::u16string(out.data(), produced);
}

class LetterRewriteModes : public testing::TestWithParam<Mode> {};

TEST_P(LetterRewriteModes, Utf8EqualsTheGeneralPathOnEveryCharacter) {
  const auto rewrite = LetterRewrite::For(GetParam().transform);
  ASSERT_NE(rewrite, nullptr);
  const std::string text = Utf8Of(EveryCharacter()) + "ма\0ма\r\n"s;
  std::size_t used = 0;
  EXPECT_EQ(QuickUtf8(*rewrite, text, &used), GeneralUtf8(GetParam(), text));
  EXPECT_EQ(used, text.size());
}

TEST_P(LetterRewriteModes, Utf16EqualsTheGeneralPathOnEveryCharacter) {
  const auto rewrite = LetterRewrite::For(GetParam().transform);
  ASSERT_NE(rewrite, nullptr);
  std::u16string text = Utf16Of(EveryCharacter()) + u"ма\0ма\r\n"s;
  // Lone surrogates, which UTF-16 text may hold and UTF-8 cannot.
  text += std::u16string{u'я', 0xD800, u'я', 0xDFFF, 0xDC00, 0xD83D, u'\n'};
  EXPECT_EQ(QuickUtf16(*rewrite, text), GeneralUtf16(GetParam(), text));
}

// The rewrite stops where the text stops being UTF-8, having done all before it as the
// general path does.
TEST_P(LetterRewriteModes, Utf8StopsAtTheFirstByteThatIsNotUtf8) {
  const auto rewrite = LetterRewrite::For(GetParam().transform);
  ASSERT_NE(rewrite, nullptr);
  const std::string blocks(40, 'x');
  const std::string texts[] = {
      "мама\xFF папа",
      "ба\x80ба",
      "а\xD0z",
      "папа\xD1",
      "\xD0\xD1\x80",
      "—\xE2\x80\n",
      "\xC0\xAF",
      "\xED\xA0\x80",
      blocks + "ёж\xF5ёж",
      "ёжик" + blocks + "\xF4\x90\x80\x80",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(testing::PrintToString(text));
    const std::size_t valid = WellFormedUtf8Length(text);
    ASSERT_LT(valid, text.size());
    std::size_t used = 0;
    const std::string got = QuickUtf8(*rewrite, text, &used);
    EXPECT_EQ(used, valid);
    EXPECT_EQ(got, GeneralUtf8(GetParam(), text.substr(0, valid)));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, LetterRewriteModes,
    testing::Values(Substitution("PairSwap", SubstituteMode::PairSwap, false),
                    Substitution("PairSwapInverse", SubstituteMode::PairSwap, true),
                    Substitution("AlphabetReverse", SubstituteMode::AlphabetReverse, false),
                    Substitution("AlphabetReverseInverse", SubstituteMode::AlphabetReverse, true),
                    Substitution("VowelSwap", SubstituteMode::VowelSwap, false),
                    Substitution("VowelSwapInverse", SubstituteMode::VowelSwap, true),
                    Substitution("ConsonantSwap", SubstituteMode::ConsonantSwap, false),
                    Substitution("ConsonantSwapInverse", SubstituteMode::ConsonantSwap, true),
                    Insertion("TemplateGu", InsertMode::VowelTemplate, "гу"),
                    Insertion("TemplateOneLetter", InsertMode::VowelTemplate, "г"),
                    Insertion("TemplateEmpty", InsertMode::VowelTemplate, ""),
                    Insertion("VowelEchoS", InsertMode::VowelEcho, "с"),
                    Insertion("VowelEchoEmpty", InsertMode::VowelEcho, ""),
                    Insertion("VowelEchoLatin", InsertMode::VowelEcho, "ab"),
                    Insertion("ConsonantEchoU", InsertMode::ConsonantEcho, "у"),
                    Insertion("ConsonantEchoYo", InsertMode::ConsonantEcho, "ёЁ"),
                    // Longer than the sixteen bytes a table entry is copied in at once.
                    Insertion("VowelEchoLong", InsertMode::VowelEcho, "абвгдеёжзийклмнопрст"),
                    Insertion("TemplateLong", InsertMode::VowelTemplate, "абвгдеёжзийклмнопрст"),
                    // A syllable of characters outside the letters' two bytes, some outside the
                    // code page too: each stands for itself or for 0x98.
                    Insertion("VowelEchoOtherCharacters", InsertMode::VowelEcho, "—€"),
                    // Every letter dropped: the entries are empty.
                    Mode{"DeletesLetters",
                         [](std::string& text) {
                           std::erase_if(
                               text, [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
                         }}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the tables cannot stand in for the transformation, there is no rewrite.
TEST(LetterRewrite, RefusesWhatTheTablesCannotDo) {
  const struct {
    const char* name;
    LetterRewrite::Transform transform;
  } cases[] = {
      {"changes a character that is no letter",
       [](std::string& text) { std::replace(text.begin(), text.end(), '!', '?'); }},
      {"grows a character that is no letter",
       [](std::string& text) {
         if (text == "-") text = "--";
       }},
      {"writes the byte that stands for a character outside the code page",
       [](std::string& text) {
         if (text == "\xE0") text = "\xE0\x98";
       }},
      {"refuses a letter",
       [](std::string& text) {
         if (text == "\xE0") throw TransformError("нельзя");
       }},
      {"decoding the insertion, which looks beyond the letter",
       [](std::string& text) {
         text.resize(
             InsertionDecode(text.data(), text.size(), "\xE3\xF3", InsertMode::VowelTemplate));
       }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LetterRewrite::For(c.transform), nullptr) << c.name;
  }
}

// Which commands have a quick way, as both front ends take it from here, and that it does
// the command's work.
TEST(LetterRewrite, QuickWaysOfTheCommands) {
  const std::string gu = "\xE3\xF3";  // «гу»
  const struct {
    const char* name;
    std::unique_ptr<LetterRewrite> rewrite;
    const char* in;
    const char* out;  // nullptr: no quick way
  } cases[] = {
      {"template -s гу",
       LetterRewrite::ForInsertion(InsertMode::VowelTemplate, gu, false, Paths::Quick), "наша\n",
       "нагашага\n"},
      {"consonant-echo -s гу, general only",
       LetterRewrite::ForInsertion(InsertMode::ConsonantEcho, gu, false, Paths::GeneralOnly), "",
       nullptr},
      {"template -s гу -d",
       LetterRewrite::ForInsertion(InsertMode::VowelTemplate, gu, true, Paths::Quick), "", nullptr},
      {"atbash",
       LetterRewrite::ForSubstitution(TableFor(SubstituteMode::AlphabetReverse), Paths::Quick),
       "мама", "тятя"},
      {"pair-swap -d",
       LetterRewrite::ForSubstitution(InverseTable(SubstituteMode::PairSwap), Paths::Quick), "ряря",
       "мама"},
      {"atbash, general only",
       LetterRewrite::ForSubstitution(TableFor(SubstituteMode::AlphabetReverse),
                                      Paths::GeneralOnly),
       "", nullptr},
  };
  for (const auto& c : cases) {
    if (c.out == nullptr) {
      EXPECT_EQ(c.rewrite, nullptr) << c.name;
      continue;
    }
    ASSERT_NE(c.rewrite, nullptr) << c.name;
    std::size_t used = 0;
    EXPECT_EQ(QuickUtf8(*c.rewrite, c.in, &used), c.out) << c.name;
  }
  EXPECT_TRUE(LetterRewrite::HasQuickInsertion(false, Paths::Quick));
  EXPECT_FALSE(LetterRewrite::HasQuickInsertion(true, Paths::Quick));
  EXPECT_FALSE(LetterRewrite::HasQuickInsertion(false, Paths::GeneralOnly));
}

}  // namespace
}  // namespace slovokrut
