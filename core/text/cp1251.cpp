#include "core/text/cp1251.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "core/kernels/byte_kernels.h"
#include "core/text/checked_size.h"
#include "core/text/utf8.h"

namespace slovokrut {
namespace {

// 0x80..0xBF; 0x98 has no character and stands here as U+0098.
constexpr std::array<char16_t, 64> kHigh = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8
};

using Reverse = std::array<std::pair<char16_t, unsigned char>, 63>;

// The assigned high bytes sorted by character, for a binary search.
constexpr Reverse BuildReverse() {
  Reverse r{};
  std::size_t n = 0;
  for (std::size_t i = 0; i < kHigh.size(); ++i) {
    if (i + 0x80 == kOutsideByte) continue;
    r[n++] = {kHigh[i], static_cast<unsigned char>(0x80 + i)};
  }
  std::sort(r.begin(), r.end());
  return r;
}

constexpr Reverse kReverse = BuildReverse();

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Out of the loops: a call that can throw costs the page's WebAssembly a trip through
// JavaScript, which only the rare character outside the code page should pay.
[[gnu::noinline]] void KeepOutside(std::u32string& outside, char32_t c) { outside += c; }

// Writes the byte of `c` at `o`, keeping `c` aside when the code page cannot hold it.
char* Put(char* o, std::u32string& outside, char32_t c) {
  const int b = UnicodeToCp1251(c);
  if (b < 0) {
    KeepOutside(outside, c);
    *o = static_cast<char>(kOutsideByte);
  } else {
    *o = static_cast<char>(b);
  }
  return o + 1;
}

template <typename Emit>
void Decode(std::string_view bytes, std::u32string_view outside, Emit emit) {
  std::size_t next = 0;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == kOutsideByte && next < outside.size()) {
      emit(outside[next++]);
    } else {
      emit(Cp1251ToUnicode(b));
    }
  }
}

}  // namespace

char32_t Cp1251ToUnicode(unsigned char byte) noexcept {
  if (byte < 0x80) return byte;
  if (byte >= 0xC0) return 0x0410 + (byte - 0xC0);
  return kHigh[byte - 0x80];
}

int detail::HighUnicodeToCp1251(char32_t c) noexcept {
  if (c > 0xFFFF) return -1;
  const auto u = static_cast<char16_t>(c);
  const auto* it = std::lower_bound(kReverse.begin(), kReverse.end(), u,
                                    [](const auto& entry, char16_t v) { return entry.first < v; });
  if (it == kReverse.end() || it->first != u) return -1;
  return it->second;
}

// The codec writes into text sized for the most it can make and cut to what it made, rather
// than appending a character at a time: far quicker where every call can throw, as in the
// page's WebAssembly.

Cp1251Text EncodeCp1251(std::u16string_view text) {
  Cp1251Text out;
  // A unit or a surrogate pair is one byte.
  out.bytes.resize(text.size());
  char* const begin = out.bytes.data();
  char* o = begin;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // ASCII and the letters, most of a Russian text, a vector at a time; the units after any
    // other one a unit at a time up to the next of them.
    if (const char16_t u = text[i]; u < 0x80 || (u >= 0x0410 && u <= 0x044F)) {
      std::size_t letters = 0;
      const std::size_t done = NarrowUnits(text.substr(i), o, letters);
      i += done;
      o += done;
      if (i == text.size()) break;
    }
    const char16_t u = text[i];
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      const char32_t c = 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
      o = Put(o, out.outside, c);
    } else {
      o = Put(o, out.outside, u);
    }
  }
  out.bytes.resize(static_cast<std::size_t>(o - begin));
  return out;
}

Cp1251Text EncodeCp1251(std::u32string_view text) {
  Cp1251Text out;
  out.bytes.resize(text.size());
  char* o = out.bytes.data();
  for (const char32_t c : text) o = Put(o, out.outside, c);
  return out;
}

std::u16string DecodeCp1251(std::string_view bytes, std::u32string_view outside) {
  std::u16string out;
  // A byte is one unit, but for a kept character beyond U+FFFF, which is two.
  ResizeText(out, SizeSum(bytes.size(), outside.size()));
  char16_t* const begin = out.data();
  char16_t* o = begin;
  // Nothing kept aside: ASCII and the letters, most of a Russian text, a vector at a time, the
  // bytes after any other one a byte at a time up to the next of them.
  if (outside.empty()) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (const auto b = static_cast<unsigned char>(bytes[i]); b < 0x80 || b >= 0xC0) {
        const std::size_t done = WidenBytes(bytes.substr(i), o);
        i += done;
        o += done;
        if (i == bytes.size()) break;
      }
      *o++ = static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(bytes[i])));
    }
    out.resize(static_cast<std::size_t>(o - begin));
    return out;
  }
  Decode(bytes, outside, [&o](char32_t c) {
    if (c > 0xFFFF) {
      *o++ = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      *o++ = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      *o++ = static_cast<char16_t>(c);
    }
  });
  out.resize(static_cast<std::size_t>(o - begin));
  return out;
}

std::u32string DecodeCp1251ToUtf32(std::string_view bytes, std::u32string_view outside) {
  std::u32string out(bytes.size(), U'\0');
  char32_t* o = out.data();
  Decode(bytes, outside, [&o](char32_t c) { *o++ = c; });
  return out;
}

void Utf8ToCp1251(std::string_view utf8, Cp1251Text& out) {
  out.bytes.resize(utf8.size());
  out.outside.clear();
  char* const begin = out.bytes.data();
  char* o = begin;
  for (std::size_t i = 0; i < utf8.size();) {
    // ASCII, most of any text, is the same byte in both.
    if (static_cast<unsigned char>(utf8[i]) < 0x80) {
      *o++ = utf8[i++];
      continue;
    }
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Sequence(utf8.substr(i), c);
    if (length == 0) throw InvalidUtf8(i, static_cast<unsigned char>(utf8[i]));
    i += length;
    o = Put(o, out.outside, c);
  }
  out.bytes.resize(static_cast<std::size_t>(o - begin));
}

void Cp1251ToUtf8(std::string_view bytes, std::u32string_view outside, std::string& out) {
  // The UTF-8 of every byte, made once from its character.
  struct Utf8OfByte {
    std::size_t length;
    char bytes[4];
  };
  static const std::array<Utf8OfByte, 256> kUtf8 = [] {
    std::array<Utf8OfByte, 256> table{};
    for (int b = 0; b < 256; ++b) {
      table[b].length = EncodeUtf8(Cp1251ToUnicode(static_cast<unsigned char>(b)), table[b].bytes);
    }
    return table;
  }();
  const std::size_t old = out.size();
  // Every byte is at most three bytes of UTF-8, and a kept character at most four.
  ResizeText(out, SizeSum(old, SizeSum(SizeProduct(3, bytes.size()), outside.size())));
  char* const begin = out.data() + old;
  char* o = begin;
  std::size_t next = 0;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == kOutsideByte && next < outside.size()) {
      o += EncodeUtf8(outside[next++], o);
      continue;
    }
    // Three bytes copied whatever the length: the room for each byte holds them.
    std::memcpy(o, kUtf8[b].bytes, 3);
    o += kUtf8[b].length;
  }
  out.resize(old + static_cast<std::size_t>(o - begin));
}

}  // namespace slovokrut
