// The rewrites of UTF-8 and UTF-16 text for every mode that changes letters one at a time,
// against results written out by hand: every letter in both cases, words, other characters
// between the letters, and each text again at every place where a block of sixteen bytes ends.

#include "core/games/letter_rewrite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"
#include "core/text/utf8.h"
#include "core/words/transform_error.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

using namespace std::string_literals;

// One text in UTF-8 and in UTF-16, both as the compiler encodes the literal.
struct Text {
  std::string utf8;
  std::u16string utf16;
};

Text& operator+=(Text& a, const Text& b) {
  a.utf8 += b.utf8;
  a.utf16 += b.utf16;
  return a;
}

#define TEXT(literal)                              \
  (Text{std::string(literal, sizeof(literal) - 1), \
        std::u16string(u"" literal, sizeof(u"" literal) / sizeof(char16_t) - 1)})

struct Case {
  Text in;
  Text out;
};

struct Mode {
  const char* name;
  LetterRewrite::Transform transform;
  Text zhe;  // what «ж» becomes
  Text a;    // what «а» becomes
  std::vector<Case> cases;
};

void PrintTo(const Mode& m, std::ostream* os) { *os << m.name; }

const Text kLower = TEXT("абвгдеёжзийклмнопрстуфхцчшщъыьэюя");
const Text kUpper = TEXT("АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");

// A substitution: the alphabet in both cases and a word, each written out as it comes.
Mode Substitution(const char* name, const SubstitutionTable& table, Text zhe, Text a, Text lower,
                  Text upper, Text ezhik) {
  return {
      name,
      [&table](std::string& text) { SubstituteLetters(text, table); },
      std::move(zhe),
      std::move(a),
      {{kLower, std::move(lower)}, {kUpper, std::move(upper)}, {TEXT("Ёжик"), std::move(ezhik)}}};
}

Mode Insertion(const char* name, InsertMode mode, const char* utf8Syllable, Text zhe, Text a,
               Text lower, Text upper, std::vector<Case> more = {}) {
  std::vector<Case> cases = {{kLower, std::move(lower)}, {kUpper, std::move(upper)}};
  cases.insert(cases.end(), more.begin(), more.end());
  return {name,
          [mode, syllable = Cp1251Of(utf8Syllable)](std::string& text) {
            InsertSyllable(text, syllable, mode);
          },
          std::move(zhe), std::move(a), std::move(cases)};
}

std::vector<Mode> Modes() {
  return {
      Substitution("PairSwap", TableFor(SubstituteMode::PairSwap), TEXT("х"), TEXT("я"),
                   TEXT("ящшчцеохфыйтсрпёнмлкюзждгвбьиъеуа"),
                   TEXT("ЯЩШЧЦЕОХФЫЙТСРПЁНМЛКЮЗЖДГВБЬИЪЕУА"), TEXT("Охыт")),
      // Е comes from Е and from Э and goes back to Е; nothing becomes Э, which stays.
      Substitution("PairSwapInverse", InverseTable(SubstituteMode::PairSwap), TEXT("х"), TEXT("я"),
                   TEXT("ящшчцеохфыйтсрпёнмлкюзждгвбьиъэуа"),
                   TEXT("ЯЩШЧЦЕОХФЫЙТСРПЁНМЛКЮЗЖДГВБЬИЪЭУА"), TEXT("Охыт")),
      Substitution("AlphabetReverse", TableFor(SubstituteMode::AlphabetReverse), TEXT("ш"),
                   TEXT("я"), TEXT("яюэьыъщшчцхфутсрпонмлкйизжёедгвба"),
                   TEXT("ЯЮЭЬЫЪЩШЧЦХФУТСРПОНМЛКЙИЗЖЁЕДГВБА"), TEXT("Щшцф")),
      Substitution("AlphabetReverseInverse", InverseTable(SubstituteMode::AlphabetReverse),
                   TEXT("ш"), TEXT("я"), TEXT("яюэьыъщшчцхфутсрпонмлкйизжёедгвба"),
                   TEXT("ЯЮЭЬЫЪЩШЧЦХФУТСРПОНМЛКЙИЗЖЁЕДГВБА"), TEXT("Щшцф")),
      Substitution("VowelSwap", TableFor(SubstituteMode::VowelSwap), TEXT("ж"), TEXT("я"),
                   TEXT("ябвгдеожзыйклмнёпрстюфхцчшщъиьеуа"),
                   TEXT("ЯБВГДЕОЖЗЫЙКЛМНЁПРСТЮФХЦЧШЩЪИЬЕУА"), TEXT("Ожык")),
      Substitution("VowelSwapInverse", InverseTable(SubstituteMode::VowelSwap), TEXT("ж"),
                   TEXT("я"), TEXT("ябвгдеожзыйклмнёпрстюфхцчшщъиьэуа"),
                   TEXT("ЯБВГДЕОЖЗЫЙКЛМНЁПРСТЮФХЦЧШЩЪИЬЭУА"), TEXT("Ожык")),
      Substitution("ConsonantSwap", TableFor(SubstituteMode::ConsonantSwap), TEXT("х"), TEXT("а"),
                   TEXT("ащшчцеёхфийтсрпонмлкузждгвбьыъэюя"),
                   TEXT("АЩШЧЦЕЁХФИЙТСРПОНМЛКУЗЖДГВБЬЫЪЭЮЯ"), TEXT("Ёхит")),
      Substitution("ConsonantSwapInverse", InverseTable(SubstituteMode::ConsonantSwap), TEXT("х"),
                   TEXT("а"), TEXT("ащшчцеёхфийтсрпонмлкузждгвбьыъэюя"),
                   TEXT("АЩШЧЦЕЁХФИЙТСРПОНМЛКУЗЖДГВБЬЫЪЭЮЯ"), TEXT("Ёхит")),
      // A vowel L becomes L, the syllable without its last letter, L; the syllable keeps its
      // own case.
      Insertion("TemplateGu", InsertMode::VowelTemplate, "гу", TEXT("ж"), TEXT("ага"),
                TEXT("агабвгдегеёгёжзигийклмногопрстугуфхцчшщъыгыьэгэюгюягя"),
                TEXT("АгАБВГДЕгЕЁгЁЖЗИгИЙКЛМНОгОПРСТУгУФХЦЧШЩЪЫгЫЬЭгЭЮгЮЯгЯ"),
                {{TEXT("наша"), TEXT("нагашага")},
                 {TEXT("Мама мыла раму."), TEXT("Магамага мыгылага рагамугу.")},
                 // A zero byte is no letter and ends no line.
                 {TEXT("ма\0ма\r\n"), TEXT("мага\0мага\r\n")}}),
      Insertion("TemplateOneLetter", InsertMode::VowelTemplate, "г", TEXT("ж"), TEXT("аа"),
                TEXT("аабвгдееёёжзиийклмноопрстууфхцчшщъыыьээююяя"),
                TEXT("ААБВГДЕЕЁЁЖЗИИЙКЛМНООПРСТУУФХЦЧШЩЪЫЫЬЭЭЮЮЯЯ")),
      // No syllable: not even the letter is repeated.
      Insertion("TemplateEmpty", InsertMode::VowelTemplate, "", TEXT("ж"), TEXT("а"), kLower,
                kUpper, {{TEXT("наша"), TEXT("наша")}}),
      Insertion("VowelEchoS", InsertMode::VowelEcho, "с", TEXT("ж"), TEXT("аса"),
                TEXT("асабвгдесеёсёжзисийклмносопрстусуфхцчшщъысыьэсэюсюяся"),
                TEXT("АсАБВГДЕсЕЁсЁЖЗИсИЙКЛМНОсОПРСТУсУФХЦЧШЩЪЫсЫЬЭсЭЮсЮЯсЯ"),
                {{TEXT("Оля, ёж!"), TEXT("ОсОляся, ёсёж!")}}),
      Insertion("VowelEchoEmpty", InsertMode::VowelEcho, "", TEXT("ж"), TEXT("аа"),
                TEXT("аабвгдееёёжзиийклмноопрстууфхцчшщъыыьээююяя"),
                TEXT("ААБВГДЕЕЁЁЖЗИИЙКЛМНООПРСТУУФХЦЧШЩЪЫЫЬЭЭЮЮЯЯ")),
      Insertion("VowelEchoLatin", InsertMode::VowelEcho, "ab", TEXT("ж"), TEXT("аabа"),
                TEXT("аabабвгдеabеёabёжзиabийклмноabопрстуabуфхцчшщъыabыьэabэюabюяabя"),
                TEXT("АabАБВГДЕabЕЁabЁЖЗИabИЙКЛМНОabОПРСТУabУФХЦЧШЩЪЫabЫЬЭabЭЮabЮЯabЯ")),
      // A consonant L becomes L, the syllable, L; Ъ and Ь are no consonants, Й is one.
      Insertion("ConsonantEchoU", InsertMode::ConsonantEcho, "у", TEXT("жуж"), TEXT("а"),
                TEXT("абубвувгугдудеёжужзузийуйкуклулмумнунопупрурсустутуфуфхухцуцчучшушщущъыьэю"
                     "я"),
                TEXT("АБуБВуВГуГДуДЕЁЖуЖЗуЗИЙуЙКуКЛуЛМуМНуНОПуПРуРСуСТуТУФуФХуХЦуЦЧуЧШуШЩуЩЪЫЬЭЮ"
                     "Я"),
                {{TEXT("мама"), TEXT("мумамума")}}),
      Insertion("ConsonantEchoYo", InsertMode::ConsonantEcho, "ёЁ", TEXT("жёЁж"), TEXT("а"),
                TEXT("абёЁбвёЁвгёЁгдёЁдеёжёЁжзёЁзийёЁйкёЁклёЁлмёЁмнёЁнопёЁпрёЁрсёЁстёЁтуфёЁфхёЁ"
                     "хцёЁцчёЁчшёЁшщёЁщъыьэюя"),
                TEXT("АБёЁБВёЁВГёЁГДёЁДЕЁЖёЁЖЗёЁЗИЙёЁЙКёЁКЛёЁЛМёЁМНёЁНОПёЁПРёЁРСёЁСТёЁТУФёЁФХёЁ"
                     "ХЦёЁЦЧёЁЧШёЁШЩёЁЩЪЫЬЭЮЯ")),
      // Longer than the sixteen bytes a table entry is copied in at once.
      Insertion(
          "VowelEchoLong", InsertMode::VowelEcho, "абвгдеёжзийклмнопрст", TEXT("ж"),
          TEXT("аабвгдеёжзийклмнопрста"),
          TEXT("аабвгдеёжзийклмнопрстабвгдеабвгдеёжзийклмнопрстеёабвгдеёжзийклмнопрстёжзиабвгдеёжзи"
               "йклмнопрстийклмноабвгдеёжзийклмнопрстопрстуабвгдеёжзийклмнопрстуфхцчшщъыабвгдеёжзий"
               "клмнопрстыьэабвгдеёжзийклмнопрстэюабвгдеёжзийклмнопрстюяабвгдеёжзийклмнопрстя"),
          TEXT("АабвгдеёжзийклмнопрстАБВГДЕабвгдеёжзийклмнопрстЕЁабвгдеёжзийклмнопрстЁЖЗИабвгдеёжзи"
               "йклмнопрстИЙКЛМНОабвгдеёжзийклмнопрстОПРСТУабвгдеёжзийклмнопрстУФХЦЧШЩЪЫабвгдеёжзий"
               "клмнопрстЫЬЭабвгдеёжзийклмнопрстЭЮабвгдеёжзийклмнопрстЮЯабвгдеёжзийклмнопрстЯ"),
          {{TEXT("на"), TEXT("наабвгдеёжзийклмнопрста")}}),
      Insertion(
          "TemplateLong", InsertMode::VowelTemplate, "абвгдеёжзийклмнопрст", TEXT("ж"),
          TEXT("аабвгдеёжзийклмнопрса"),
          TEXT("аабвгдеёжзийклмнопрсабвгдеабвгдеёжзийклмнопрсеёабвгдеёжзийклмнопрсёжзиабвгдеёжзийкл"
               "мнопрсийклмноабвгдеёжзийклмнопрсопрстуабвгдеёжзийклмнопрсуфхцчшщъыабвгдеёжзийклмноп"
               "рсыьэабвгдеёжзийклмнопрсэюабвгдеёжзийклмнопрсюяабвгдеёжзийклмнопрся"),
          TEXT("АабвгдеёжзийклмнопрсАБВГДЕабвгдеёжзийклмнопрсЕЁабвгдеёжзийклмнопрсЁЖЗИабвгдеёжзийкл"
               "мнопрсИЙКЛМНОабвгдеёжзийклмнопрсОПРСТУабвгдеёжзийклмнопрсУФХЦЧШЩЪЫабвгдеёжзийклмноп"
               "рсЫЬЭабвгдеёжзийклмнопрсЭЮабвгдеёжзийклмнопрсЮЯабвгдеёжзийклмнопрсЯ"),
          {{TEXT("на"), TEXT("наабвгдеёжзийклмнопрса")}}),
      // A syllable of characters outside the letters' two bytes, in the code page too.
      Insertion("VowelEchoOtherCharacters", InsertMode::VowelEcho, "—€", TEXT("ж"), TEXT("а—€а"),
                TEXT("а—€абвгде—€её—€ёжзи—€ийклмно—€опрсту—€уфхцчшщъы—€ыьэ—€эю—€юя—€я"),
                TEXT("А—€АБВГДЕ—€ЕЁ—€ЁЖЗИ—€ИЙКЛМНО—€ОПРСТУ—€УФХЦЧШЩЪЫ—€ЫЬЭ—€ЭЮ—€ЮЯ—€Я")),
      // Every letter dropped: the entries are empty.
      {"DeletesLetters",
       [](std::string& text) {
         std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) >= 0xC0; });
       },
       TEXT(""),
       TEXT(""),
       {{kLower, TEXT("ё")}, {kUpper, TEXT("Ё")}, {TEXT("Ёж, да!"), TEXT("Ё, !")}}},
  };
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

void ExpectRewrites(const LetterRewrite& rewrite, const Text& in, const Text& out) {
  std::size_t used = 0;
  EXPECT_EQ(QuickUtf8(rewrite, in.utf8, &used), out.utf8);
  EXPECT_EQ(used, in.utf8.size());
  EXPECT_EQ(QuickUtf16(rewrite, in.utf16), out.utf16);
}

bool IsRussianLetter(char32_t c) { return (c >= U'А' && c <= U'я') || c == U'Ё' || c == U'ё'; }

Text TextOf(char32_t c) {
  std::u16string utf16;
  if (c > 0xFFFF) {
    utf16 += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
    utf16 += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
  } else {
    utf16 += static_cast<char16_t>(c);
  }
  return {EncodeUtf8(c), utf16};
}

class LetterRewriteModes : public testing::TestWithParam<Mode> {};

TEST_P(LetterRewriteModes, RewritesEachCase) {
  const auto rewrite = LetterRewrite::For(GetParam().transform);
  ASSERT_NE(rewrite, nullptr);
  for (const Case& c : GetParam().cases) {
    SCOPED_TRACE(c.in.utf8);
    ExpectRewrites(*rewrite, c.in, c.out);
  }
}

// Each case after every number of bytes from 0 to 33, so that its letters stand at every
// place of a block, and at its ends.
TEST_P(LetterRewriteModes, RewritesEachCaseAtEveryPlaceOfABlock) {
  const auto rewrite = LetterRewrite::For(GetParam().transform);
  ASSERT_NE(rewrite, nullptr);
  Text in;
  Text out;
  for (std::size_t shift = 0; shift <= 33; ++shift) {
    const Text dots{std::string(shift, '.'), std::u16string(shift, u'.')};
    for (const Case& c : GetParam().cases) {
      ((in += dots) += c.in) += TEXT("\n");
      ((out += dots) += c.out) += TEXT("\n");
    }
  }
  ExpectRewrites(*rewrite, in, out);
}

// Every character of the basic plane but the surrogates and the Russian letters, and some of
// every other plane, each between «ж» and «а», stays as it is.
TEST_P(LetterRewriteModes, LeavesEveryOtherCharacter) {
  const auto rewrite = LetterRewrite::For(GetParam().transform);
  ASSERT_NE(rewrite, nullptr);
  const Mode& mode = GetParam();
  Text in;
  Text out;
  for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 251) {
    if ((c >= 0xD800 && c <= 0xDFFF) || IsRussianLetter(c)) continue;
    const Text character = TextOf(c);
    ((in += TEXT("ж")) += character) += TEXT("а");
    ((out += mode.zhe) += character) += mode.a;
  }
  ExpectRewrites(*rewrite, in, out);
}

// Lone surrogates, which UTF-16 text may hold and UTF-8 cannot, are copied.
TEST_P(LetterRewriteModes, Utf16CopiesLoneSurrogates) {
  const auto rewrite = LetterRewrite::For(GetParam().transform);
  ASSERT_NE(rewrite, nullptr);
  const Mode& mode = GetParam();
  const std::u16string in = u"а"s + char16_t{0xD800} + u"ж" + char16_t{0xDFFF} + char16_t{0xDC00} +
                            char16_t{0xD83D} + u"\n";
  const std::u16string out = mode.a.utf16 + char16_t{0xD800} + mode.zhe.utf16 + char16_t{0xDFFF} +
                             char16_t{0xDC00} + char16_t{0xD83D} + u"\n";
  EXPECT_EQ(QuickUtf16(*rewrite, in), out);
}

// The rewrite stops where the text stops being UTF-8, having done all before it.
TEST_P(LetterRewriteModes, Utf8StopsAtTheFirstByteThatIsNotUtf8) {
  const auto rewrite = LetterRewrite::For(GetParam().transform);
  ASSERT_NE(rewrite, nullptr);
  const Mode& mode = GetParam();
  const std::string zhe = "ж";
  const std::string a = "а";
  const std::string blocks(40, 'x');
  // Each text, the bytes of it that are UTF-8, and what they become.
  const struct {
    std::string text;
    std::size_t valid;
    std::string done;
  } cases[] = {
      {"жажа\xFF жажа", 8, mode.zhe.utf8 + mode.a.utf8 + mode.zhe.utf8 + mode.a.utf8},
      {"жа\x80жа", 4, mode.zhe.utf8 + mode.a.utf8},
      {"а\xD0z", 2, mode.a.utf8},
      {"жа\xD1", 4, mode.zhe.utf8 + mode.a.utf8},
      {"\xD0\xD1\x80", 0, ""},
      {"—\xE2\x80\n", 3, "—"},
      {"\xC0\xAF", 0, ""},
      {"\xED\xA0\x80", 0, ""},
      {blocks + "жа\xF5жа", 44, blocks + mode.zhe.utf8 + mode.a.utf8},
      {"жа" + blocks + "\xF4\x90\x80\x80", 44, mode.zhe.utf8 + mode.a.utf8 + blocks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    std::size_t used = 0;
    const std::string got = QuickUtf8(*rewrite, c.text, &used);
    EXPECT_EQ(used, c.valid);
    EXPECT_EQ(got, c.done);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, LetterRewriteModes, testing::ValuesIn(Modes()),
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
      {"template -s гу", LetterRewrite::ForInsertion(InsertMode::VowelTemplate, gu, false),
       "наша\n", "нагашага\n"},
      {"consonant-echo -s гу", LetterRewrite::ForInsertion(InsertMode::ConsonantEcho, gu, false),
       "наша\n", "нгунашгуша\n"},
      {"template -s гу -d", LetterRewrite::ForInsertion(InsertMode::VowelTemplate, gu, true), "",
       nullptr},
      {"atbash", LetterRewrite::ForSubstitution(TableFor(SubstituteMode::AlphabetReverse)), "мама",
       "тятя"},
      {"pair-swap -d", LetterRewrite::ForSubstitution(InverseTable(SubstituteMode::PairSwap)),
       "ряря", "мама"},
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
  EXPECT_TRUE(LetterRewrite::HasQuickInsertion(false));
  EXPECT_FALSE(LetterRewrite::HasQuickInsertion(true));
}

}  // namespace
}  // namespace slovokrut
