#include "web/page_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>

namespace slovokrut::web {
namespace {

void WriteBox(PageSource& source, std::u16string_view text) {
  char16_t* room = source.BoxRoom(text.size());
  ASSERT_NE(room, nullptr);
  std::copy(text.begin(), text.end(), room);
}

void Open(PageSource& source, std::string_view bytes) {
  char* room = source.FileRoom(bytes.size());
  ASSERT_NE(room, nullptr);
  std::copy(bytes.begin(), bytes.end(), room);
  int calls = 0;
  while (!source.DecodeFile(2)) ASSERT_LT(++calls, 100);
}

// More than memory holds, natively as in the page's 32 bits.
constexpr std::size_t kTooLarge = std::numeric_limits<std::size_t>::max() / 4;

// AddressSanitizer ends the program at an allocation larger than memory, where the page and a
// plain build get std::bad_alloc.
#if defined(__SANITIZE_ADDRESS__)
#define SKIP_WITHOUT_BAD_ALLOC() GTEST_SKIP() << "no std::bad_alloc under AddressSanitizer"
#else
#define SKIP_WITHOUT_BAD_ALLOC() static_cast<void>(0)
#endif

// A file that cannot be opened leaves a source that says it does not hold the box's text, so
// that the page writes the box's text in again before the next command.
TEST(PageSource, AFileThatFailsToOpenLeavesNoTextBehindAsTheBoxs) {
  SKIP_WITHOUT_BAD_ALLOC();
  PageSource source;
  WriteBox(source, u"наша");
  EXPECT_TRUE(source.HoldsBoxText());
  EXPECT_EQ(source.Text(), u"наша");
  EXPECT_EQ(source.FileRoom(kTooLarge), nullptr);
  EXPECT_FALSE(source.HoldsBoxText());
  EXPECT_EQ(source.Text(), u"");
  EXPECT_FALSE(source.Reading());
}

TEST(PageSource, TheBoxsTextThatFailsToFitIsNoneOfIt) {
  SKIP_WITHOUT_BAD_ALLOC();
  PageSource source;
  WriteBox(source, u"наша");
  EXPECT_EQ(source.BoxRoom(kTooLarge), nullptr);
  EXPECT_FALSE(source.HoldsBoxText());
  EXPECT_EQ(source.Text(), u"");
}

TEST(PageSource, AnOpenedFileIsTheSourceAndNotTheBoxs) {
  PageSource source;
  WriteBox(source, u"наша");
  Open(source, "\xFF\xFE\x1F\x04\x40\x04\x38\x04");
  EXPECT_FALSE(source.HoldsBoxText());
  EXPECT_EQ(source.Text(), u"\uFEFFПри");
  EXPECT_EQ(source.encoding(), FileText::Encoding::Utf16Le);
  EXPECT_EQ(source.characters(), 4u);
  EXPECT_FALSE(source.cut());
  Open(source, "ок\xD0");
  EXPECT_EQ(source.Text(), u"ок\uFFFD");
  EXPECT_EQ(source.encoding(), FileText::Encoding::Utf8);
  EXPECT_TRUE(source.cut());
  WriteBox(source, u"снова");
  EXPECT_TRUE(source.HoldsBoxText());
  EXPECT_EQ(source.Text(), u"снова");
}

}  // namespace
}  // namespace slovokrut::web
