#include "web/file_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/text/cp1251.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut::web {
namespace {

struct Case {
  const char* name;
  std::string bytes;
  FileText::Encoding encoding;
  std::u16string text;
  bool cut = false;
};

// GoogleTest finds this by argument type and prints the name in place of the raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FileTexts : public testing::TestWithParam<Case> {};

// Whatever the stretches, the file reads as a whole.
TEST_P(FileTexts, ReadAsUtf8OrElseCp1251) {
  for (const std::size_t stretch :
       {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5}, std::size_t{1} << 20}) {
    SCOPED_TRACE(testing::Message() << "stretch " << stretch);
    FileText file(GetParam().bytes.size());
    std::copy(GetParam().bytes.begin(), GetParam().bytes.end(), file.Bytes());
    int calls = 0;
    while (!file.Decode(stretch)) ASSERT_LT(++calls, 1000);
    EXPECT_EQ(file.encoding(), GetParam().encoding);
    EXPECT_EQ(file.cut(), GetParam().cut);
    EXPECT_TRUE(file.Text() == GetParam().text);
    std::size_t pairs = 0;
    for (const char16_t u : file.Text()) pairs += u >= 0xDC00 && u <= 0xDFFF;
    EXPECT_EQ(file.characters(), file.Text().size() - pairs);
  }
}

// The text's room is taken once, as large as the text: half the bytes of a Russian file in UTF-8,
// which a command's result needs more than the text needs spare room.
TEST(FileText, TakesTheRoomItsTextNeeds) {
  std::string bytes;
  for (int i = 0; i < 1000; ++i) bytes += "мама мыла раму 😀\r\n";
  FileText file(bytes.size());
  std::copy(bytes.begin(), bytes.end(), file.Bytes());
  const char16_t* room = nullptr;
  while (!file.Decode(100)) {
    if (room == nullptr && !file.Text().empty()) room = file.Text().data();
    EXPECT_TRUE(room == nullptr || file.Text().data() == room) << "the room moved";
  }
  EXPECT_EQ(file.encoding(), FileText::Encoding::Utf8);
  EXPECT_LT(file.Text().capacity(), file.Text().size() + 16);
  EXPECT_LT(file.Text().size() * 2, bytes.size() * 12 / 10);
}

std::string AllCp1251Bytes() {
  std::string bytes;
  // Zero is left out. The counter is an int because a char could not reach 256.
  for (int b = 1; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes;
}

// `times` copies of `piece`, long enough for a vector's road through them.
template <typename Text>
Text Repeated(const Text& piece, int times) {
  Text text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

const std::string kLine = "Съешь же ещё этих мягких булок, § «да» — 😀\n";
const std::u16string kLineUnits = u"Съешь же ещё этих мягких булок, § «да» — 😀\n";
const std::string kWords = Repeated(std::string("мир да "), 30);
const std::u16string kWordUnits = Repeated(std::u16string(u"мир да "), 30);

INSTANTIATE_TEST_SUITE_P(
    Files, FileTexts,
    testing::Values(
        Case{"Empty", "", FileText::Encoding::Utf8, u""},
        Case{"Utf8", "Ёлка\r\nёж ☺ 😀\n", FileText::Encoding::Utf8, u"Ёлка\r\nёж ☺ 😀\n"},
        Case{"Utf8WithAMark", "\xEF\xBB\xBFмир", FileText::Encoding::Utf8, u"\uFEFFмир"},
        Case{"Cp1251", Cp1251Of("Ёлка и ёж\n"), FileText::Encoding::Cp1251, u"Ёлка и ёж\n"},
        // Well formed for a while: read again from the start in the code page.
        Case{"Utf8ThenACp1251Byte", "мир " + Cp1251Of("и") + " да", FileText::Encoding::Cp1251,
             DecodeCp1251("мир " + Cp1251Of("и") + " да")},
        // A character cut short at the very end is no sign of the code page.
        Case{"Utf8CutShortAtTheEnd", "мир\xD0", FileText::Encoding::Utf8, u"мир\uFFFD", true},
        Case{"Utf8CutShortInAnEmoji", "ок \xF0\x9F\x98", FileText::Encoding::Utf8, u"ок \uFFFD",
             true},
        Case{"Utf8CutShortInAThreeByteCharacter", "\xE2\x98", FileText::Encoding::Utf8, u"\uFFFD",
             true},
        // The same bytes inside the text, or ones that no byte after them could complete, are.
        Case{"CutShortInside", "мир\xD0 ", FileText::Encoding::Cp1251, DecodeCp1251("мир\xD0 ")},
        Case{"NoSequenceAtTheEnd", "мир\xC0", FileText::Encoding::Cp1251, DecodeCp1251("мир\xC0")},
        Case{"Utf16LittleEndian", std::string("\xFF\xFE\x1F\x04\x40\x04\n\0=\xD8\x00\xDE", 12),
             FileText::Encoding::Utf16Le, u"\uFEFFПр\n😀"},
        Case{"Utf16BigEndian", std::string("\xFE\xFF\x04\x1F\x04\x40\0\r\0\n", 10),
             FileText::Encoding::Utf16Be, u"\uFEFFПр\r\n"},
        Case{"Utf16WithALoneSurrogate",
             std::string("\xFF\xFE\x00\xD8"
                         "a\0",
                         6),
             FileText::Encoding::Utf16Le, std::u16string{0xFEFF, 0xD800, u'a'}},
        Case{"Utf16CutShortAtTheEnd", std::string("\xFF\xFE\x1F\x04\x40", 5),
             FileText::Encoding::Utf16Le, u"\uFEFFП\uFFFD", true},
        Case{"Surrogate", "\xED\xA0\x80", FileText::Encoding::Cp1251, DecodeCp1251("\xED\xA0\x80")},
        Case{"EveryCp1251Byte", AllCp1251Bytes(), FileText::Encoding::Cp1251,
             DecodeCp1251(AllCp1251Bytes())},
        // The same far into a file, where most of it goes a vector at a time.
        Case{"LongUtf8", Repeated(kLine, 8), FileText::Encoding::Utf8, Repeated(kLineUnits, 8)},
        Case{"LongUtf8CutShortAtTheEnd", kWords + "\xD0", FileText::Encoding::Utf8,
             kWordUnits + u"\uFFFD", true},
        Case{"LongUtf8ThenACp1251Byte", kWords + Cp1251Of("и") + " да", FileText::Encoding::Cp1251,
             DecodeCp1251(kWords + Cp1251Of("и") + " да")},
        Case{"LongUtf8ThenALeadWrittenTooLong", kWords + "\xC1\x81" + " да",
             FileText::Encoding::Cp1251, DecodeCp1251(kWords + "\xC1\x81" + " да")},
        Case{"LongUtf8ThenAStrayContinuation", kWords + "\x80" + " да", FileText::Encoding::Cp1251,
             DecodeCp1251(kWords + "\x80" + " да")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace slovokrut::web
