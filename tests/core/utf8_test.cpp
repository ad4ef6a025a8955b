/*
 * Checks the UTF-8 encoder and decoder against each other, then the conversion between UTF-8 and
 * code page 1251. Decoding must accept exactly what EncodeUtf8 writes, and bad input must raise
 * InvalidUtf8 with the offset of the offending sequence. In the code page form, a character
 * without a byte of its own becomes 0x98 and is kept aside in order, so that Cp1251ToUtf8 can put
 * it back. Most tests walk through whole ranges instead of samples.
 */
#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/cp1251.h"

namespace slovokrut {
namespace {

// Surrogates are halves of UTF-16 pairs, not characters, and UTF-8 has no valid form for them.
bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }

TEST(Utf8, EveryCharacterComesBack) {
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (IsSurrogate(c)) continue;
    const std::string utf8 = EncodeUtf8(c);
    char32_t decoded = 0;
    // The returned length must cover the whole encoding. ASSERT stops at the first failure, which
    // keeps a broken codec from printing over a million messages.
    ASSERT_EQ(DecodeUtf8Sequence(utf8, decoded), utf8.size())
        << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(decoded, c);
  }
}

// Together with the test above: the decoder accepts what the encoder writes and nothing
// else, for every sequence of up to three bytes and for four-byte ones around every edge.
TEST(Utf8, AcceptsOnlyWhatTheEncoderWrites) {
  // Length 0 means refused, which is fine here. An accepted sequence must encode back to the same
  // bytes, which catches overlong forms: C0 80 read as U+0000 would encode as one byte. ASSERT
  // inside the lambda leaves only the lambda, so the loops go on.
  const auto check = [](const std::string& bytes) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Sequence(bytes, c);
    if (length == 0) return;
    ASSERT_FALSE(IsSurrogate(c));
    ASSERT_EQ(EncodeUtf8(c), bytes.substr(0, length)) << std::hex << static_cast<unsigned>(c);
  };
  // One string is reused for the 256 * 256 * 256 three-byte sequences; its prefixes serve as the
  // one-byte and two-byte cases.
  std::string bytes(3, '\0');
  for (int a = 0; a < 256; ++a) {
    bytes[0] = static_cast<char>(a);
    check(bytes.substr(0, 1));
    for (int b = 0; b < 256; ++b) {
      bytes[1] = static_cast<char>(b);
      check(bytes.substr(0, 2));
      for (int c = 0; c < 256; ++c) {
        bytes[2] = static_cast<char>(c);
        check(bytes);
      }
    }
  }
  for (int a = 0xF0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      // Continuation bytes run from 0x80 to 0xBF, so these values lie on both sides of each edge,
      // plus the two extremes.
      for (const int tail : {0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xFF}) {
        check(std::string{static_cast<char>(a), static_cast<char>(b), static_cast<char>(0x80),
                          static_cast<char>(tail)});
      }
    }
  }
}

struct Invalid {
  const char* name;
  std::string text;
  std::size_t offset;  // of the byte named
};

void PrintTo(const Invalid& c, std::ostream* os) { *os << c.name; }

class InvalidUtf8Cases : public testing::TestWithParam<Invalid> {};

TEST_P(InvalidUtf8Cases, NameTheByte) {
  const Invalid& c = GetParam();
  // The padding moves the bad sequence through 40 starting positions, and the offset must still
  // count from the start of the text. The tail of y means that a sequence cut short is followed by
  // an ordinary letter, not by the end of the text.
  for (std::size_t pad = 0; pad < 40; ++pad) {
    const std::string text = std::string(pad, 'x') + c.text + std::string(40, 'y');
    try {
      DecodeUtf8(text);
      ADD_FAILURE() << "no error at pad " << pad;
    } catch (const InvalidUtf8& e) {
      EXPECT_EQ(e.offset(), pad + c.offset);
      char hex[8];
      // The cast keeps a byte such as 0xFF from being widened to a negative int and printed as
      // FFFFFFFF.
      std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(text[e.offset()]));
      EXPECT_EQ(e.what(), "неверная последовательность UTF-8 (" + std::string(hex) + ")");
    }
    // The direct conversion to the code page must find the same byte as DecodeUtf8 does.
    Cp1251Text bytes;
    try {
      Utf8ToCp1251(text, bytes);
      ADD_FAILURE() << "no error at pad " << pad;
    } catch (const InvalidUtf8& e) {
      EXPECT_EQ(e.offset(), pad + c.offset);
    }
  }
}

// The byte named is the first of the bad sequence, even if a later one spoils it: D0 before z
// gives offset 0. In extra_continuation two letters take 4 bytes and D0 80 is a valid pair, so the
// stray 80 stands at 6.
INSTANTIATE_TEST_SUITE_P(
    Sequences, InvalidUtf8Cases,
    testing::Values(
        Invalid{"stray_continuation", "\x80", 0}, Invalid{"continuation_after_letter", "а\xBF", 2},
        Invalid{"lead_alone", "\xD0", 0}, Invalid{"lead_before_ascii", "\xD0z", 0},
        Invalid{"lead_before_lead", "\xD1\xD1\x80", 0},
        Invalid{"overlong_two_bytes", "\xC0\x80", 0}, Invalid{"overlong_c1", "\xC1\xBF", 0},
        Invalid{"overlong_three_bytes", "\xE0\x80\x80", 0}, Invalid{"surrogate", "\xED\xA0\x80", 0},
        Invalid{"three_bytes_cut_short", "\xE2\x82", 0},
        Invalid{"overlong_four_bytes", "\xF0\x80\x80\x80", 0},
        Invalid{"past_10ffff", "\xF4\x90\x80\x80", 0}, Invalid{"lead_f5", "\xF5\x80\x80\x80", 0},
        Invalid{"byte_ff", "\xFF", 0}, Invalid{"extra_continuation", "яя\xD0\x80\x80", 6},
        Invalid{"lead_before_letter_lead", "\xD0\xD0", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character, between Russian letters, becomes its code page byte (or 0x98 kept aside)
// and comes back as the same UTF-8.
TEST(Utf8ToCp1251, EveryCharacterComesBack) {
  const std::string padding = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
  // The same object serves each round, so a conversion has to replace both the bytes and the kept
  // characters; leftovers would break the size check or the way back.
  Cp1251Text bytes;
  // Every character below 0x3000 is tried, and from there on each 97th, to keep the run short.
  for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x3000 ? 1 : 97) {
    if (IsSurrogate(c)) continue;
    const std::string text = padding + EncodeUtf8(c) + padding;
    Utf8ToCp1251(text, bytes);
    // The padding is 32 letters, without ё, of one byte each, so the character under test must be
    // the byte at index 32 of 65.
    ASSERT_EQ(bytes.bytes.size(), 2 * 32 + 1) << std::hex << static_cast<unsigned>(c);
    // A negative code means that the page has no byte for the character.
    const int code = UnicodeToCp1251(c);
    ASSERT_EQ(static_cast<unsigned char>(bytes.bytes[32]), code < 0 ? kOutsideByte : code)
        << std::hex << static_cast<unsigned>(c);
    ASSERT_EQ(Cp1251ToUtf8(bytes.bytes, bytes.outside), text)
        << std::hex << static_cast<unsigned>(c);
  }
}

TEST(Utf8ToCp1251, EveryCodePageByteComesBack) {
  Cp1251Text bytes;
  for (int b = 0; b < 256; ++b) {
    // Outside the UTF-8 of a kept character, 0x98 stands for U+0098.
    const std::string utf8 = EncodeUtf8(Cp1251ToUnicode(static_cast<unsigned char>(b)));
    Utf8ToCp1251(utf8, bytes);
    EXPECT_EQ(bytes.bytes.size(), 1u) << b;
    EXPECT_EQ(Cp1251ToUtf8(bytes.bytes, bytes.outside), utf8) << b;
  }
}

TEST(Utf8ToCp1251, KeptCharactersReturnInOrder) {
  Cp1251Text bytes;
  Utf8ToCp1251("☺а日б🙂", bytes);
  EXPECT_EQ(bytes.bytes, "\x98\xE0\x98\xE1\x98");
  EXPECT_EQ(bytes.outside, U"☺日🙂");
  // Kept characters are matched to the 0x98 bytes by order, not by position, so the text between
  // them may change, as a game changes it, without losing them.
  EXPECT_EQ(Cp1251ToUtf8("\x98\xFF\x98\xFE\x98", bytes.outside), "☺я日ю🙂");
  // A 0x98 beyond the kept characters is U+0098.
  EXPECT_EQ(Cp1251ToUtf8("\x98\x98", U"☺"), "☺\xC2\x98");
}

}  // namespace
}  // namespace slovokrut
