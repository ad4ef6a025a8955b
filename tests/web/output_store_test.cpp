#include "web/output_store.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/utf8.h"
#include "web/compact_text.h"

namespace slovokrut::web {
namespace {

void Append(OutputStore& store, std::u16string_view text) {
  store.StartResult();
  store.Append(text);
  store.Commit();
}

TEST(OutputStore, WhatIsAppendedCountsOnlyOnceCommitted) {
  OutputStore store;
  Append(store, u"первый\n");
  store.StartResult();
  store.Append(u"недоделанный\n");
  EXPECT_EQ(store.Text(), u"первый\n");
  store.Discard();
  // Without a result started, Commit adds nothing.
  store.Commit();
  Append(store, u"второй\n");
  EXPECT_EQ(store.Text(), u"первый\nвторой\n");
  store.Replace(u"заменённый\n");
  EXPECT_EQ(store.Text(), u"заменённый\n");
  // A replacement is kept apart until it is done.
  store.StartResult(true);
  store.Append(u"другой\n");
  EXPECT_EQ(store.Text(), u"заменённый\n");
  store.Discard();
  EXPECT_EQ(store.Text(), u"заменённый\n");
  // One of nothing leaves nothing.
  store.StartResult(true);
  store.Commit();
  EXPECT_EQ(store.Length(), 0u);
  Append(store, u"снова\n");
  store.Clear();
  EXPECT_EQ(store.Length(), 0u);
  Append(store, u"после\n");
  EXPECT_EQ(store.Text(), u"после\n");
}

// A result starts a line of its own, with the break the line before it would have had.
TEST(OutputStore, EachResultStartsALine) {
  const struct {
    const char* name;
    std::u16string first;
    std::u16string second;
    std::u16string text;
  } cases[] = {
      {"after a break", u"а\n", u"б", u"а\nб"},
      {"after a line without one", u"а", u"б", u"а\nб"},
      {"after CRLF lines", u"а\r\nб", u"в\r\n", u"а\r\nб\r\nв\r\n"},
      {"after LF lines with a CR inside", u"а\rб\nв", u"г", u"а\rб\nв\nг"},
      {"a result of nothing adds no break", u"а", u"", u"а"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OutputStore store;
    Append(store, c.first);
    Append(store, c.second);
    EXPECT_EQ(store.Text(), c.text);
    // What a replacement holds is the whole output.
    store.Replace(u"в");
    Append(store, u"г");
    EXPECT_EQ(store.Text(), u"в\nг");
  }
}

// The units are read a part at a time, each part where it was put however many follow it.
TEST(OutputStore, PartsAreReadAsTheyWereAdded) {
  OutputStore store;
  const std::u16string first = std::u16string(100, u'п') + u"\n";
  Append(store, first);
  for (int i = 0; i < 100; ++i) Append(store, std::u16string(1 << 12, u'я') + u"\n");
  Append(store, u"последний 😀\n");
  const std::size_t last = 101 + 100 * ((1 << 12) + 1);
  EXPECT_EQ(store.Length(), last + 13);
  EXPECT_EQ(store.PartEnd(0), 101u);
  EXPECT_EQ(store.PartEnd(100), 101u);
  EXPECT_EQ(store.PartEnd(101), 101u + (1 << 12) + 1);
  EXPECT_EQ(store.Units(last, 13), u"последний 😀\n");
  EXPECT_EQ(store.Units(99, 100), u"п\n");
  EXPECT_EQ(store.LineBreaks(99, 100), 1u);
  EXPECT_EQ(store.LineBreaks(101, 1 << 13), 1u);
  EXPECT_EQ(store.Text().substr(0, 101), first);
  std::string utf8;
  store.Utf8(last, 13, utf8);
  EXPECT_EQ(utf8, "последний 😀\n");
}

// What a browser's TextEncoder writes: the UTF-8 of every character, a lone surrogate as
// U+FFFD.
TEST(OutputStore, Utf8IsWhatABrowserEncodes) {
  std::u16string text;
  std::u32string characters;
  for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x10000 ? 1 : 97) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    characters += c;
    if (c > 0xFFFF) {
      text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(c);
    }
  }
  std::string expected;
  EncodeUtf8(characters, expected);
  std::string utf8 = "до ";
  AppendUtf8(text, utf8);
  EXPECT_TRUE(utf8 == "до " + expected);

  utf8.clear();
  AppendUtf8(std::u16string{u'а', 0xD800, u'б', 0xDC00, 0xDBFF}, utf8);
  EXPECT_EQ(utf8, "а\xEF\xBF\xBDб\xEF\xBF\xBD\xEF\xBF\xBD");
}

// The size a save is checked against before it starts is the size it writes.
TEST(OutputStore, Utf8LengthIsWhatAppendUtf8Writes) {
  const std::u16string texts[] = {u"", u"abc\n", u"Ёлка ☺ 😀\r\n",
                                  std::u16string{u'а', 0xD800, u'б', 0xDC00, 0xDBFF},
                                  // A pair parted between two results is two lone surrogates.
                                  std::u16string{0xD83D}, std::u16string{0xDE00, u'я'}};
  OutputStore store;
  std::string whole;
  for (const std::u16string& text : texts) {
    store.StartResult();
    const std::size_t before = store.Length();
    store.Append(text);
    store.Commit();
    // With the break a result may begin with.
    AppendUtf8(store.Units(before, store.PartEnd(before) - before), whole);
    EXPECT_EQ(store.Utf8Length(), whole.size());
  }
}

}  // namespace
}  // namespace slovokrut::web
