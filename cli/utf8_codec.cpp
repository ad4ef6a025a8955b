#include "cli/utf8_codec.h"

#include <endian.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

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

// What the fast decoding loop makes of a byte, looked up by the byte and the one after it
// (the byte in the low half of the index): the code page 1251 byte it stands for, whether
// it is the lead of a Russian letter (whose second byte then decides the letter), whether it
// is a continuation byte, and whether it needs the slow path unless a letter's lead came
// just before it. Every Russian letter is D0 xx or D1 xx, and so is held here.
constexpr unsigned kLetterLead = 1u << 8;
constexpr unsigned kContinuation = 1u << 9;
constexpr unsigned kSlow = 1u << 10;

std::vector<std::uint16_t> BuildPairTable() {
  std::vector<std::uint16_t> table(1u << 16);
  for (unsigned b = 0; b < 256; ++b) {
    for (unsigned next = 0; next < 256; ++next) {
      unsigned entry = b;
      if (b >= 0x80) {
        entry = kSlow;
        if ((b & 0xC0) == 0x80) entry |= kContinuation;
        if ((b == 0xD0 || b == 0xD1) && (next & 0xC0) == 0x80) {
          const short code = kTwoByte[(b & 0x1F) << 6 | (next & 0x3F)];
          if (code >= 0) entry = kLetterLead | static_cast<unsigned>(code);
        }
      }
      table[b | next << 8] = static_cast<std::uint16_t>(entry);
    }
  }
  return table;
}

const std::vector<std::uint16_t> kPairs = BuildPairTable();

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

constexpr std::size_t kBlock = 16;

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
  const auto* text = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t n = utf8.size();
  char* out = bytes.data();
  // Every write lands at or before the byte being read, so `out` never overflows.
  std::size_t o = 0;
  std::size_t i = 0;
  // Whether the last byte taken was the lead of a letter, whose continuation comes next.
  unsigned afterLetterLead = 0;  // kSlow when set
  while (i < n) {
    // ASCII and the Russian letters, which are most of the text, a block at a time without
    // a branch that depends on the text: each byte is looked at on its own, and a
    // continuation byte after a letter's lead is written over by the next character. A block
    // that holds anything else is done again on the slow path below.
    if (i + kBlock < n) {
      unsigned misfits = 0;
      std::size_t blockOut = o;
      unsigned after = afterLetterLead;
      for (std::size_t k = i; k < i + kBlock; ++k) {
        std::uint16_t pair;
        std::memcpy(&pair, text + k, 2);
        const unsigned entry = kPairs[le16toh(pair)];
        misfits |= entry & kSlow & ~after;
        out[blockOut] = static_cast<char>(entry);
        blockOut += 1 - ((entry & kContinuation) >> 9);
        // A letter's lead excuses its continuation byte, the next one.
        after = (entry & kLetterLead) << 2;
      }
      if (misfits == 0) {
        o = blockOut;
        afterLetterLead = after;
        i += kBlock;
        continue;
      }
    }
    // One block (or the tail) a whole sequence at a time.
    if (afterLetterLead != 0) {
      ++i;
      afterLetterLead = 0;
    }
    for (const std::size_t stop = std::min(n, i + kBlock); i < stop;) {
      if (i + 1 < n) {
        std::uint16_t pair;
        std::memcpy(&pair, text + i, 2);
        if (const unsigned entry = kPairs[le16toh(pair)]; (entry & kSlow) == 0) {
          out[o++] = static_cast<char>(entry);
          i += 1 + ((entry & kLetterLead) >> 8);
          continue;
        }
      }
      char32_t c = 0;
      const std::size_t length = DecodeOne(text + i, text + n, c);
      if (length == 0) ThrowInvalid(text, text + i);
      const int code = c < 0x800 ? kTwoByte[c] : UnicodeToCp1251(c);
      if (code < 0) {
        out[o++] = static_cast<char>(kOutsideByte);
        outside_.append(reinterpret_cast<const char*>(text + i), length);
      } else {
        out[o++] = static_cast<char>(code);
      }
      i += length;
    }
  }
  bytes.resize(o);
}

void Utf8Codec::Encode(std::string_view bytes, std::string& out) const {
  const std::size_t old = out.size();
  out.resize(old + 3 * bytes.size() + outside_.size());
  char* o = out.data() + old;
  std::size_t next = 0;
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    const Utf8Bytes& u = kByteUtf8[b];
    if (u.length <= 2 && b != kOutsideByte) {
      std::memcpy(o, u.bytes, 2);
      o += u.length;
      continue;
    }
    if (b == kOutsideByte && next < outside_.size()) {
      const std::size_t length = SequenceLength(static_cast<unsigned char>(outside_[next]));
      std::memcpy(o, outside_.data() + next, length);
      o += length;
      next += length;
      continue;
    }
    std::memcpy(o, u.bytes, 3);
    o += u.length;
  }
  out.resize(static_cast<std::size_t>(o - out.data()));
}

std::size_t WellFormedLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
  char32_t c = 0;
  return DecodeOne(begin, begin + text.size(), c);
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

}  // namespace slovokrut::cli
