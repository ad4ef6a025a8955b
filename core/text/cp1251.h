#pragma once

// Code page 1251 at the program's edges. Characters the code page cannot hold are not
// lost: each is encoded as the unassigned byte 0x98 and kept aside in order, and decoding
// puts them back. The transformations never change or copy a byte that is no letter, so a
// transformed text carries its 0x98 placeholders in the same order as the original.

#include <string>
#include <string_view>

namespace slovokrut {

/// The one byte code page 1251 leaves unassigned.
inline constexpr unsigned char kOutsideByte = 0x98;

/// A text as code page 1251 bytes, plus the characters that stand as 0x98 in them, in order.
struct Cp1251Text {
  std::string bytes;
  std::u32string outside;
};

/// Unicode of a code page 1251 byte; U+0098 for the unassigned 0x98.
char32_t Cp1251ToUnicode(unsigned char byte) noexcept;

namespace detail {
int HighUnicodeToCp1251(char32_t c) noexcept;
}  // namespace detail

/// Code page 1251 byte of a character, or -1 when the code page cannot hold it.
inline int UnicodeToCp1251(char32_t c) {
  // ASCII and А..я, most of a Russian text, without the search.
  if (c < 0x80) return static_cast<int>(c);
  if (c >= 0x0410 && c <= 0x044F) return static_cast<int>(c - 0x0410 + 0xC0);
  return detail::HighUnicodeToCp1251(c);
}

/// Encodes UTF-16; a surrogate pair is one character, a lone surrogate is kept as it is.
Cp1251Text EncodeCp1251(std::u16string_view text);
Cp1251Text EncodeCp1251(std::u32string_view text);

/// Decodes bytes, putting `outside` back for the 0x98 bytes in order; a 0x98 left over
/// once `outside` is used up decodes to U+0098.
std::u16string DecodeCp1251(std::string_view bytes, std::u32string_view outside = {});
std::u32string DecodeCp1251ToUtf32(std::string_view bytes, std::u32string_view outside = {});

/// Encodes UTF-8 into `out`; throws InvalidUtf8 where `utf8` stops being well formed.
void Utf8ToCp1251(std::string_view utf8, Cp1251Text& out);

/// Appends to `out` what DecodeCp1251 gives, in UTF-8.
void Cp1251ToUtf8(std::string_view bytes, std::u32string_view outside, std::string& out);

inline std::string Cp1251ToUtf8(std::string_view bytes, std::u32string_view outside = {}) {
  std::string out;
  Cp1251ToUtf8(bytes, outside, out);
  return out;
}

}  // namespace slovokrut
