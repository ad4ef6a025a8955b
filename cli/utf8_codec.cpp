#include "cli/utf8_codec.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "cli/cli_error.h"
#include "core/cp1251.h"

namespace slovokrut::cli {
namespace {

// Code page 1251 byte of each character below U+0800, -1 where the code page has none;
// every Russian letter is a two-byte sequence and is found here.
std::array<short, 0x800> BuildTwoByteTable() {
  std::array<short, 0x800> table{};
  for (char32_t c = 0; c < table.size(); ++c) {
    table[c] = static_cast<short>(UnicodeToCp1251(c));
  }
  return table;
}

const std::array<short, 0x800> kTwoByte = BuildTwoByteTable();

struct Utf8Bytes {
  unsigned char length;
  char bytes[3];
};

std::array<Utf8Bytes, 256> BuildByteTable() {
  std::array<Utf8Bytes, 256> table{};
  for (int b = 0; b < 256; ++b) {
    const char32_t c = Cp1251ToUnicode(static_cast<unsigned char>(b));
    Utf8Bytes& u = table[b];
    if (c < 0x80) {
      u = {1, {static_cast<char>(c), 0, 0}};
    } else if (c < 0x800) {
      u = {2, {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F)), 0}};
    } else {
      u = {3,
           {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))}};
    }
  }
  return table;
}

const std::array<Utf8Bytes, 256> kByteUtf8 = BuildByteTable();

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at `p` and its character, or 0 when there is
// none: no overlong forms, no surrogates, nothing above U+10FFFF.
std::size_t DecodeOne(const unsigned char* p, const unsigned char* end, char32_t& c) {
  const unsigned char b = p[0];
  const std::size_t left = static_cast<std::size_t>(end - p);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  if (b >= 0xC2 && b <= 0xDF) {
    if (left < 2 || !IsContinuation(p[1])) return 0;
    c = (char32_t{b} & 0x1F) << 6 | (p[1] & 0x3F);
    return 2;
  }
  if (b >= 0xE0 && b <= 0xEF) {
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    if (b == 0xE0 && p[1] < 0xA0) return 0;
    if (b == 0xED && p[1] >= 0xA0) return 0;
    c = (char32_t{b} & 0x0F) << 12 | char32_t{p[1] & 0x3Fu} << 6 | (p[2] & 0x3F);
    return 3;
  }
  if (b >= 0xF0 && b <= 0xF4) {
    if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3])) {
      return 0;
    }
    if (b == 0xF0 && p[1] < 0x90) return 0;
    if (b == 0xF4 && p[1] >= 0x90) return 0;
    c = (char32_t{b} & 0x07) << 18 | char32_t{p[1] & 0x3Fu} << 12 | char32_t{p[2] & 0x3Fu} << 6 |
        (p[3] & 0x3F);
    return 4;
  }
  return 0;
}

[[noreturn]] void ThrowInvalid(const unsigned char* begin, const unsigned char* p) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", *p);
  throw LineError("байт " + std::to_string(p - begin + 1),
                  std::string("неверная последовательность UTF-8 (") + hex +
                      "); текст в cp1251 читается с -e cp1251");
}

std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  return 4;
}

}  // namespace

void Utf8Codec::Decode(std::string_view utf8, std::string& bytes) {
  outside_.clear();
  bytes.resize(utf8.size());
  const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = begin + utf8.size();
  const auto* p = begin;
  char* out = bytes.data();
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      *out++ = static_cast<char>(b);
      ++p;
      continue;
    }
    if (b >= 0xC2 && b <= 0xDF && p + 1 < end && IsContinuation(p[1])) {
      const short code = kTwoByte[(b & 0x1F) << 6 | (p[1] & 0x3F)];
      if (code >= 0) {
        *out++ = static_cast<char>(code);
        p += 2;
        continue;
      }
    }
    char32_t c = 0;
    const std::size_t length = DecodeOne(p, end, c);
    if (length == 0) ThrowInvalid(begin, p);
    const int code = c < 0x800 ? kTwoByte[c] : UnicodeToCp1251(c);
    if (code < 0) {
      *out++ = static_cast<char>(kOutsideByte);
      outside_.append(reinterpret_cast<const char*>(p), length);
    } else {
      *out++ = static_cast<char>(code);
    }
    p += length;
  }
  bytes.resize(static_cast<std::size_t>(out - bytes.data()));
}

void Utf8Codec::Encode(std::string_view bytes, std::string& out) const {
  const std::size_t old = out.size();
  out.resize(old + 3 * bytes.size() + outside_.size());
  char* o = out.data() + old;
  std::size_t next = 0;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      *o++ = ch;
      continue;
    }
    if (b == kOutsideByte && next < outside_.size()) {
      const std::size_t length = SequenceLength(static_cast<unsigned char>(outside_[next]));
      std::memcpy(o, outside_.data() + next, length);
      o += length;
      next += length;
      continue;
    }
    const Utf8Bytes& u = kByteUtf8[b];
    std::memcpy(o, u.bytes, 3);
    o += u.length;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

std::string Cp1251ToUtf8(std::string_view bytes) {
  std::string out;
  Utf8Codec().Encode(bytes, out);
  return out;
}

void DecodeUtf8(std::string_view utf8, std::u32string& text) {
  text.clear();
  const auto* begin = reinterpret_cast<const unsigned char*>(utf8.data());
  const auto* end = begin + utf8.size();
  for (const auto* p = begin; p < end;) {
    char32_t c = 0;
    const std::size_t length = DecodeOne(p, end, c);
    if (length == 0) ThrowInvalid(begin, p);
    text += c;
    p += length;
  }
}

void EncodeUtf8(std::u32string_view text, std::string& out) {
  for (const char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

}  // namespace slovokrut::cli
