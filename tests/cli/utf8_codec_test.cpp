/*
 * Checks that UTF-8 survives the way through single code page bytes and back. Decode writes
 * kOutsideByte for a character the code page lacks and the codec keeps that character, so Encode
 * has to follow on the same object to put it back. The round trips cover code points, all 256
 * bytes and several kept characters in one text. Malformed input goes to both Decode and
 * DecodeUtf8, which must throw a LineError naming the same byte.
 */
#include "cli/utf8_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/cli_error.h"
#include "core/cp1251.h"

namespace slovokrut::cli {
namespace {

// Every character, alone and between Russian letters that fill the fast path on both sides,
// decodes to its code page byte (or 0x98 kept aside) and encodes back to the same UTF-8.
TEST(Utf8Codec, EveryCharacterComesBack) {
  Utf8Codec codec;
  std::string bytes;
  std::string back;
  const std::string padding = "абвгдежзийклмнопрстуфхцчшщъыьэюя";
  // Takes each code point below U+3000 and then one in 97, which samples the rest up to U+10FFFF
  // without trying more than a million.
  for (char32_t c = 0; c <= 0x10FFFF; c += c < 0x3000 ? 1 : 97) {
    // Surrogates are no characters and have no valid UTF-8 form.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string text = padding + EncodeUtf8(c) + padding;
    codec.Decode(text, bytes);
    // The 32 letters on either side take one byte each, and the character between them takes one
    // more. The string and the codec are reused, so this also requires Decode to replace what the
    // last round left.
    ASSERT_EQ(bytes.size(), 2 * 32 + 1) << std::hex << static_cast<unsigned>(c);
    const int code = UnicodeToCp1251(c);
    ASSERT_EQ(static_cast<unsigned char>(bytes[32]), code < 0 ? kOutsideByte : code)
        << std::hex << static_cast<unsigned>(c);
    back.clear();
    codec.Encode(bytes, back);
    ASSERT_EQ(back, text) << std::hex << static_cast<unsigned>(c);
  }
}

TEST(Utf8Codec, EveryCodePageByteComesBack) {
  Utf8Codec codec;
  std::string bytes;
  for (int b = 0; b < 256; ++b) {
    // Outside the UTF-8 of a kept character, 0x98 stands for U+0098.
    const std::string utf8 = EncodeUtf8(Cp1251ToUnicode(static_cast<unsigned char>(b)));
    codec.Decode(utf8, bytes);
    std::string back;
    codec.Encode(bytes, back);
    EXPECT_EQ(back, utf8) << b;
    EXPECT_EQ(bytes.size(), 1u) << b;
  }
}

TEST(Utf8Codec, KeptCharactersReturnInOrder) {
  Utf8Codec codec;
  std::string bytes;
  codec.Decode("☺а日б🙂", bytes);
  EXPECT_TRUE(codec.KeptAny());
  EXPECT_EQ(bytes, "\x98\xE0\x98\xE1\x98");
  std::string back;
  // The letters differ from the decoded ones, as after an edit: a kept character returns by the
  // order of the 0x98 bytes, not by its neighbours.
  codec.Encode("\x98\xFF\x98\xFE\x98", back);
  EXPECT_EQ(back, "☺я日ю🙂");
}

struct Invalid {
  std::string text;
  std::size_t byte;  // counted from 1
};

class InvalidUtf8 : public ::testing::TestWithParam<Invalid> {};

TEST_P(InvalidUtf8, NamesTheByte) {
  const Invalid& c = GetParam();
  // At every offset, so that the sequence falls both into the fast blocks and into the tail.
  for (std::size_t pad = 0; pad < 40; ++pad) {
    const std::string prefix(pad, 'x');
    Utf8Codec codec;
    std::string bytes;
    try {
      // The sequence starts after pad bytes, so "а\xBF" at pad 5 must be reported at byte 5 + 3 =
      // 8.
      codec.Decode(prefix + c.text + std::string(40, 'y'), bytes);
      ADD_FAILURE() << "no error at pad " << pad;
    } catch (const LineError& e) {
      EXPECT_EQ(e.where(), "байт " + std::to_string(pad + c.byte));
    }
    std::u32string characters;
    try {
      // Nothing follows the sequence here, so a cut one such as "\xE2\x82" meets the end of the
      // input instead of a wrong next byte.
      DecodeUtf8(prefix + c.text, characters);
      ADD_FAILURE() << "no error at pad " << pad;
    } catch (const LineError& e) {
      EXPECT_EQ(e.where(), "байт " + std::to_string(pad + c.byte));
    }
  }
}

// In "яя\xD0\x80\x80" the two letters take bytes 1 to 4 and D0 80 is a valid character on 5 and 6,
// so the stray 80 is byte 7.
INSTANTIATE_TEST_SUITE_P(Cli, InvalidUtf8,
                         ::testing::Values(Invalid{"\x80", 1}, Invalid{"а\xBF", 3},
                                           Invalid{"\xD0", 1}, Invalid{"\xD0z", 1},
                                           Invalid{"\xD1\xD1\x80", 1}, Invalid{"\xC0\x80", 1},
                                           Invalid{"\xC1\xBF", 1}, Invalid{"\xE0\x80\x80", 1},
                                           Invalid{"\xED\xA0\x80", 1}, Invalid{"\xE2\x82", 1},
                                           Invalid{"\xF0\x80\x80\x80", 1},
                                           Invalid{"\xF4\x90\x80\x80", 1},
                                           Invalid{"\xF5\x80\x80\x80", 1}, Invalid{"\xFF", 1},
                                           Invalid{"яя\xD0\x80\x80", 7}, Invalid{"\xD0\xD0", 1}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

}  // namespace
}  // namespace slovokrut::cli
