#include "web/compact_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "core/text/utf8.h"

namespace slovokrut::web {
namespace {

// A text appended in pieces of the given sizes (the last piece whatever is left).
struct Case {
  const char* name;
  std::u16string text;
  std::vector<std::size_t> pieces;
};

std::u16string EveryUnit() {
  std::u16string text;
  for (char32_t u = 0; u <= 0xFFFF; ++u) text += static_cast<char16_t>(u);
  return text;
}

// Russian lines across several chunks, with units the code page lacks now and then (a pair,
// a lone half, a Latin letter with a mark), denser in places, and CRLF and LF breaks.
std::u16string LongText() {
  std::mt19937 random(25);
  std::u16string text;
  const std::u16string aside[] = {u"😀", u"é", u"☺", std::u16string(1, char16_t{0xDC00}), u"\u0098"};
  while (text.size() < (std::size_t{5} << 19)) {
    const int kind = static_cast<int>(random() % 100);
    if (kind < 70) {
      text += u"над рекой туман ";
    } else if (kind < 80) {
      text += aside[random() % 5];
    } else if (kind < 90) {
      text += u"\r\n";
    } else if (kind < 99) {
      text += u"\n";
    } else {
      for (int i = 0; i < 5000; ++i) text += aside[random() % 5];
    }
  }
  return text;
}

std::string Utf8Of(std::u16string_view text) {
  std::string out;
  AppendUtf8(text, out);
  return out;
}

class CompactTextTest : public testing::TestWithParam<Case> {};

// The text reads back as the plain UTF-16 it was made of, in every range, as UTF-16 and as
// UTF-8, with its line breaks counted as the plain text has them.
TEST_P(CompactTextTest, ReadsAsThePlainText) {
  const Case& c = GetParam();
  CompactText compact;
  std::size_t at = 0;
  for (std::size_t i = 0; at < c.text.size(); ++i) {
    const std::size_t n = i < c.pieces.size() ? c.pieces[i] : c.text.size() - at;
    compact.Append(std::u16string_view(c.text).substr(at, n));
    at += std::min(n, c.text.size() - at);
  }
  const std::u16string& text = c.text;
  ASSERT_EQ(compact.Length(), text.size());
  EXPECT_EQ(compact.Utf8Length(), Utf8Of(text).size());
  EXPECT_EQ(compact.Back(), text.empty() ? u'\0' : text.back());
  const std::size_t lastBreak = text.rfind(u'\n');
  EXPECT_EQ(compact.LastBreakIsCrlf(),
            lastBreak != std::u16string::npos && lastBreak > 0 && text[lastBreak - 1] == u'\r');

  // Around the edges of the first few blocks of the count and of every chunk, and elsewhere.
  std::vector<std::size_t> starts = {0, 1, text.size() / 2, text.size()};
  std::vector<std::size_t> edges = {1 << 12, 2 << 12, 3 << 12};
  for (std::size_t edge = 1 << 20; edge < text.size(); edge += 1 << 20) edges.push_back(edge);
  for (const std::size_t edge : edges) starts.insert(starts.end(), {edge - 1, edge, edge + 1});
  std::mt19937 random(1);
  for (int i = 0; i < 20 && !text.empty(); ++i) starts.push_back(random() % text.size());
  std::u16string units;
  std::string utf8;
  for (const std::size_t start : starts) {
    for (const std::size_t length :
         {std::size_t{0}, std::size_t{1}, std::size_t{4097}, std::size_t{1} << 20, text.size()}) {
      const std::u16string_view expected =
          std::u16string_view(text).substr(std::min(start, text.size()), length);
      compact.Units(start, length, units);
      ASSERT_TRUE(units == expected) << "units from " << start << ", " << length;
      compact.Utf8(start, length, utf8);
      ASSERT_TRUE(utf8 == Utf8Of(expected)) << "UTF-8 from " << start << ", " << length;
      ASSERT_EQ(compact.LineBreaks(start, length),
                static_cast<std::size_t>(std::count(expected.begin(), expected.end(), u'\n')))
          << "line breaks from " << start << ", " << length;
    }
  }
}

// A unit at a time, as a browser's TextEncoder writes it: a pair as its character, a lone half
// of one as U+FFFD.
std::string Utf8UnitByUnit(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    const bool high = c >= 0xD800 && c <= 0xDBFF;
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    out += EncodeUtf8(c);
  }
  return out;
}

// Every unit at every place among a few vectors' worth of letters and ASCII, and the texts above:
// the UTF-8 is what a unit at a time writes, after what `out` held.
TEST(AppendUtf8, WritesWhatAUnitAtATimeWrites) {
  const std::u16string around = u"Съешь же ещё этих мягких булок, да выпей чаю. Ёж\n";
  std::string out;
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    std::u16string text = around;
    text[u % around.size()] = static_cast<char16_t>(u);
    out = "до ";
    AppendUtf8(text, out);
    ASSERT_EQ(out, "до " + Utf8UnitByUnit(text)) << static_cast<unsigned>(u);
  }
  for (const std::u16string& text :
       {EveryUnit(), LongText(), std::u16string(u"😀\xD83D\xD83D😀\xDE00😀")}) {
    out.clear();
    AppendUtf8(text, out);
    ASSERT_TRUE(out == Utf8UnitByUnit(text)) << text.size();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, CompactTextTest,
    testing::Values(Case{"empty", u"", {}}, Case{"Russian", u"Ёлка и Йошкар-Ола\r\nъь\n", {}},
                    Case{"every unit, a piece each", EveryUnit(),
                         std::vector<std::size_t>(65536, 1)},
                    Case{"every unit at once", EveryUnit(), {}},
                    Case{"a pair parted between two pieces", u"а😀б", {2}},
                    Case{"a CRLF parted between two pieces", u"над\r\nрекой", {4}},
                    Case{"a CRLF after a unit aside", u"туман ☺\r\nрека", {}},
                    Case{"pairs and lone halves", u"😀\xD83D\xD83D😀\xDE00😀", {}},
                    Case{"past a chunk, in odd pieces", LongText(), {1000003, 7, 4096, 999999}}),
    [](const testing::TestParamInfo<Case>& info) {
      std::string name = info.param.name;
      std::replace_if(
          name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
      return name;
    });

}  // namespace
}  // namespace slovokrut::web
