/*
 * Compares the code page 1251 conversions with glibc's iconv byte by byte, then checks that whole
 * texts survive encoding and decoding. A character the code page lacks is replaced by a
 * placeholder byte and kept aside in `outside`, and decoding takes the characters back from there
 * in order, so the bytes and `outside` have to stay together.
 */
#include "core/text/cp1251.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace slovokrut {
namespace {

// What glibc's converter makes of one code page 1251 byte; -1 when it refuses it.
long IconvDecode(unsigned char byte) {
  iconv_t cd = iconv_open("UTF-32LE", "CP1251");
  // -2 keeps a missing converter apart from a refused byte, which the test expects once.
  if (cd == reinterpret_cast<iconv_t>(-1)) return -2;
  char in[1] = {static_cast<char>(byte)};
  unsigned char out[8] = {};
  char* inPtr = in;
  char* outPtr = reinterpret_cast<char*>(out);
  size_t inLeft = 1;
  size_t outLeft = sizeof out;
  const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  // Four of the eight output bytes left over means exactly one UTF-32 character was written.
  if (r == static_cast<size_t>(-1) || outLeft != 4) return -1;
  // Put together from the lowest byte up, whatever the machine's byte order: 0xC0 gives 10 04 00
  // 00, which makes 0x410, «А».
  return out[0] | out[1] << 8 | out[2] << 16 | static_cast<long>(out[3]) << 24;
}

TEST(Cp1251, EveryByteDecodesAsGlibcDoesAndEncodesBack) {
  ASSERT_NE(IconvDecode('A'), -2) << "glibc has no CP1251 converter";
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    SCOPED_TRACE(testing::Message() << "byte 0x" << std::hex << b);
    const long expected = IconvDecode(byte);
    if (byte == kOutsideByte) {
      EXPECT_EQ(expected, -1);
      EXPECT_EQ(UnicodeToCp1251(Cp1251ToUnicode(byte)), -1);
      continue;
    }
    EXPECT_EQ(static_cast<long>(Cp1251ToUnicode(byte)), expected);
    EXPECT_EQ(UnicodeToCp1251(Cp1251ToUnicode(byte)), b);
  }
}

TEST(Cp1251, NoOtherCharacterOfTheBasicPlaneEncodes) {
  int encodable = 0;
  for (char32_t c = 0; c <= 0xFFFF; ++c) encodable += UnicodeToCp1251(c) >= 0;
  // 256 bytes less the unassigned one. The test above has the others encode back to themselves, so
  // a larger count would mean two characters sharing a byte.
  EXPECT_EQ(encodable, 255);
  EXPECT_EQ(UnicodeToCp1251(0x1F600), -1);
}

struct RoundTrip {
  const char* name;
  std::u16string text;
  // Characters set aside, repeats counted: «日», «本», «☺» and two «Ω» make 5, while «ї» is in the
  // code page. A surrogate pair counts once, and so does a lone surrogate.
  std::size_t outside;
};

void PrintTo(const RoundTrip& c, std::ostream* os) { *os << c.name; }

class Cp1251RoundTrip : public testing::TestWithParam<RoundTrip> {};

TEST_P(Cp1251RoundTrip, LosesNoCharacter) {
  const Cp1251Text encoded = EncodeCp1251(GetParam().text);
  EXPECT_EQ(encoded.outside.size(), GetParam().outside);
  EXPECT_EQ(DecodeCp1251(encoded.bytes, encoded.outside), GetParam().text);
  EXPECT_EQ(EncodeCp1251(DecodeCp1251ToUtf32(encoded.bytes, encoded.outside)).bytes, encoded.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp1251RoundTrip,
    testing::Values(RoundTrip{"russian", u"Ёжик в тумане, №5 — «ура»!", 0},
                    RoundTrip{"outside_code_page", u"Привет, 日本 ☺ ї ї ΩΩ", 5},
                    RoundTrip{"surrogate_pair", u"а\U0001F600б", 1},
                    RoundTrip{"lone_surrogates", std::u16string{u'x', 0xD800, u'y', 0xDC00}, 2},
                    RoundTrip{"c1_control_0098", std::u16string{u'a', 0x0098, u'b'}, 1},
                    RoundTrip{"empty", u"", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Cp1251, OutsideCharactersStandAsTheUnassignedByteInOrder) {
  const Cp1251Text encoded = EncodeCp1251(std::u16string(u"a☺b日"));
  EXPECT_EQ(encoded.bytes,
            "a\x98"
            "b\x98");
  EXPECT_EQ(encoded.outside, U"☺日");
  // A placeholder with nothing left aside is the byte's own control character.
  EXPECT_EQ(DecodeCp1251("\x98\x98", U"☺"), (std::u16string{u'☺', 0x0098}));
}

}  // namespace
}  // namespace slovokrut
