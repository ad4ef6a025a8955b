// The code page codec over arbitrary Unicode: UTF-16 read from the input two bytes at a time
// (lone surrogates and all) and UTF-32 four bytes at a time come back exactly, with one code
// page byte per character; and any bytes decode to characters that encode to those bytes.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/cp1251.h"
#include "tests/fuzz/expect.h"

namespace slovokrut::fuzz {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Characters of UTF-16 the way the codec counts them: a pair is one, a lone surrogate one.
std::size_t CharacterCount(std::u16string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i, ++n) {
    if (IsHigh(text[i]) && i + 1 < text.size() && IsLow(text[i + 1])) ++i;
  }
  return n;
}

std::size_t OutsideBytes(std::string_view bytes) {
  std::size_t n = 0;
  for (const char c : bytes) n += static_cast<unsigned char>(c) == kOutsideByte;
  return n;
}

void CheckUtf16(std::u16string_view text) {
  const Cp1251Text encoded = EncodeCp1251(text);
  Expect(encoded.bytes.size() == CharacterCount(text), "one byte per UTF-16 character");
  Expect(encoded.outside.size() == OutsideBytes(encoded.bytes), "one kept character per 0x98");
  Expect(DecodeCp1251(encoded.bytes, encoded.outside) == text, "UTF-16 round trip");
}

void CheckUtf32(std::u32string_view text) {
  const Cp1251Text encoded = EncodeCp1251(text);
  Expect(encoded.bytes.size() == text.size(), "one byte per UTF-32 character");
  Expect(encoded.outside.size() == OutsideBytes(encoded.bytes), "one kept character per 0x98");
  Expect(DecodeCp1251ToUtf32(encoded.bytes, encoded.outside) == text, "UTF-32 round trip");
  // Each character on its own: kept aside exactly when the code page has no byte for it.
  for (const char32_t c : text) {
    const int b = UnicodeToCp1251(c);
    if (b >= 0) {
      Expect(b != kOutsideByte && Cp1251ToUnicode(static_cast<unsigned char>(b)) == c,
             "a character the code page holds maps back to itself");
    }
  }
}

void CheckBytes(std::string_view bytes) {
  const std::u16string decoded = DecodeCp1251(bytes);
  Expect(decoded.size() == bytes.size(), "every byte decodes to one UTF-16 unit");
  Expect(EncodeCp1251(decoded).bytes == bytes, "decoded bytes encode back to themselves");
  Expect(EncodeCp1251(DecodeCp1251ToUtf32(bytes)).bytes == bytes,
         "decoded bytes encode back to themselves through UTF-32");
}

}  // namespace
}  // namespace slovokrut::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slovokrut::fuzz;
  std::u16string utf16(size / 2, u'\0');
  for (std::size_t i = 0; i < utf16.size(); ++i) {
    utf16[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);
  }
  CheckUtf16(utf16);

  // Every code point, surrogates included; four bytes name one modulo the size of Unicode.
  std::u32string utf32(size / 4, U'\0');
  for (std::size_t i = 0; i < utf32.size(); ++i) {
    const std::uint32_t raw = data[4 * i] | data[4 * i + 1] << 8 | data[4 * i + 2] << 16 |
                              static_cast<std::uint32_t>(data[4 * i + 3]) << 24;
    utf32[i] = static_cast<char32_t>(raw % 0x110000);
  }
  CheckUtf32(utf32);

  CheckBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
