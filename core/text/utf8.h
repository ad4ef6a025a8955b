#pragma once

// UTF-8 as the program reads and writes it. Decoding is strict: a text is well formed only
// if it is exactly what EncodeUtf8 writes for its characters, so an overlong form, a
// surrogate, a character past U+10FFFF, a stray continuation byte and a sequence cut short
// are all refused.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/words/transform_error.h"

namespace slovokrut {

/// Writes the UTF-8 of `c` at `out`, which has room for 4 bytes; returns the bytes written.
inline std::size_t EncodeUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | (c >> 6));
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (c >> 12));
    out[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | (c >> 18));
  out[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

/// Appends the UTF-8 of `text` to `out`.
void EncodeUtf8(std::u32string_view text, std::string& out);

inline std::string EncodeUtf8(char32_t c) {
  std::string out;
  EncodeUtf8(std::u32string_view(&c, 1), out);
  return out;
}

/// True for a byte that continues a character begun before it, 10xxxxxx.
constexpr bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// Length (1 to 4) of the well-formed sequence that `text` starts with, its character put in
/// `c`; 0 when `text` is empty or starts with no well-formed sequence.
// Inlined into the loops that decode a text character by character.
[[gnu::always_inline]] inline std::size_t DecodeUtf8Sequence(std::string_view text, char32_t& c) {
  if (text.empty()) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t left = text.size();
  const auto continuation = IsUtf8Continuation;
  const unsigned char b = p[0];
  if (b < 0x80) {
    c = b;
    return 1;
  }
  // C0 and C1 could only start overlong forms of ASCII.
  if (b >= 0xC2 && b <= 0xDF) {
    if (left < 2 || !continuation(p[1])) return 0;
    c = (char32_t{b} & 0x1F) << 6 | (p[1] & 0x3F);
    return 2;
  }
  if (b >= 0xE0 && b <= 0xEF) {
    if (left < 3 || !continuation(p[1]) || !continuation(p[2])) return 0;
    // E0 80..9F would be overlong; ED A0..BF are the surrogates.
    if (b == 0xE0 && p[1] < 0xA0) return 0;
    if (b == 0xED && p[1] >= 0xA0) return 0;
    c = (char32_t{b} & 0x0F) << 12 | char32_t{p[1] & 0x3Fu} << 6 | (p[2] & 0x3F);
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (left < 4 || !continuation(p[1]) || !continuation(p[2]) || !continuation(p[3])) return 0;
    // F0 80..8F would be overlong; F4 90 and above lie past U+10FFFF.
    if (b == 0xF0 && p[1] < 0x90) return 0;
    if (b == 0xF4 && p[1] >= 0x90) return 0;
    c = (char32_t{b} & 0x07) << 18 | char32_t{p[1] & 0x3Fu} << 12 | char32_t{p[2] & 0x3Fu} << 6 |
        (p[3] & 0x3F);
    return 4;
  }
  return 0;
}

class InvalidUtf8 : public TransformError {
 public:
  InvalidUtf8(std::size_t offset, unsigned char byte);

  /// Bytes of the text before the one where it stops being well formed.
  std::size_t offset() const { return offset_; }

 private:
  std::size_t offset_;
};

/// Bytes at the start of `text` that are well-formed UTF-8: all of them, or those before the
/// first byte where it stops being well formed.
std::size_t WellFormedUtf8Length(std::string_view text);

/// Bytes of `text` before a sequence cut short by its end: all of them, or those before the
/// lead byte of a last character whose continuation bytes are not all there yet. A text read
/// in pieces is cut there, so that no character is split between two pieces.
std::size_t WholeUtf8Length(std::string_view text);

/// Characters of UTF-8 `text`: its bytes that begin one, each byte but a continuation byte.
std::size_t CountUtf8Characters(std::string_view text);

/// Sets `out` to the characters of `utf8`; throws InvalidUtf8 at the first byte where it stops
/// being well formed.
void DecodeUtf8(std::string_view utf8, std::u32string& out);

inline std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  DecodeUtf8(utf8, out);
  return out;
}

}  // namespace slovokrut
