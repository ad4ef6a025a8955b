/*
 * Fills the nibble-indexed tables and runs the one-unit-at-a-time loops over them. A table is
 * built once from a plain array or by repeated Add calls, then passed by const reference to the
 * loops, which keep no state between calls. Loops that can meet input they do not handle stop in
 * front of it and return how far they got, so a caller can deal with that place and resume. The
 * vector kernels call several of these loops to finish the tail that is too short for a vector.
 */
#include "core/kernels/byte_kernels.h"

#include <algorithm>
#include <cstring>

#include "core/text/cp1251.h"

namespace slovokrut {

// The low four bits pick the entry and the next three the bit; the top bit picks the table. Byte
// 0xE1 goes to high[1], bit 6, so that entry gains 0x40. Adding a byte twice changes nothing.
void ByteSet::Add(unsigned char b) {
  (b < 0x80 ? low : high)[b & 15] |= static_cast<std::uint8_t>(1u << (b >> 4 & 7));
}

bool ByteSet::Has(unsigned char b) const {
  return ((b < 0x80 ? low : high)[b & 15] >> (b >> 4 & 7) & 1) != 0;
}

ByteMap::ByteMap(const std::array<unsigned char, 256>& table) {
  for (unsigned b = 0; b < 256; ++b) {
    rows[b >> 4][b & 15] = table[b];
    // A row left unmarked is the identity, so a lookup may skip it and keep the input byte.
    if (table[b] != b) changed |= static_cast<std::uint16_t>(1u << (b >> 4));
  }
}

// The index must be below 128: the mask with 7 would fold 128 onto index 0. Index 0x41 sets bit 4
// of bits[1].
void LetterSet::Add(unsigned index) {
  bits[index & 15] |= static_cast<std::uint8_t>(1u << (index >> 4 & 7));
}

bool LetterSet::Has(unsigned index) const {
  return (bits[index & 15] >> (index >> 4 & 7) & 1) != 0;
}

LetterMap::LetterMap(const std::array<std::uint8_t, 128>& to) {
  for (unsigned i = 0; i < 128; ++i) {
    rows[i >> 4][i & 15] = to[i];
    if (to[i] != i) changed |= static_cast<std::uint8_t>(1u << (i >> 4));
    // Bit 6 of the index becomes the low bit of the lead: index 0x30 gives D0 B0, index 0x40 gives
    // D1 80.
    utf8[i] = {static_cast<char>(0xD0 | to[i] >> 6), static_cast<char>(0x80 | (to[i] & 0x3F))};
  }
}

namespace plain {

std::size_t FindByte(std::string_view text, const ByteSet& set) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (set.Has(static_cast<unsigned char>(text[i]))) return i;
  }
  return text.size();
}

void MapBytes(std::string_view in, char* out, const ByteMap& map) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    out[i] = static_cast<char>(map[static_cast<unsigned char>(in[i])]);
  }
}

// Each letter maps to another two-byte letter, so one index serves both input and output.
std::size_t MapLetters(std::string_view in, char* out, const LetterMap& map) {
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  std::size_t i = 0;
  while (i < in.size()) {
    if (p[i] < 0x80) {
      out[i] = static_cast<char>(p[i]);
      ++i;
      continue;
    }
    const int index = LetterIndexAt(p + i, in.size() - i);
    // Also taken when a lead is the last byte of the span; it is left unconsumed, so the caller
    // can retry it with more input.
    if (index < 0) break;
    const unsigned to = map[static_cast<unsigned>(index)];
    out[i] = static_cast<char>(0xD0 | to >> 6);
    out[i + 1] = static_cast<char>(0x80 | (to & 0x3F));
    i += 2;
  }
  return i;
}

std::size_t ExpandLetters(std::string_view in, char* out, const LetterEntries& entries,
                          std::size_t& produced) {
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  std::size_t i = 0;
  std::size_t o = 0;
  while (i < in.size()) {
    if (p[i] < 0x80) {
      out[o++] = static_cast<char>(p[i++]);
      continue;
    }
    const int index = LetterIndexAt(p + i, in.size() - i);
    if (index < 0) break;
    // Sixteen bytes are copied whatever the entry's length, and the next write covers the excess.
    // That is why `out` needs spare room past the result. `entries.changed` is not consulted, so
    // unchanged letters need a valid entry too.
    std::memcpy(out + o, entries.pool + 16 * index, 16);
    o += entries.lengths[index];
    i += 2;
  }
  produced = o;
  return i;
}

void MapUnits(std::u16string_view in, char16_t* out, const LetterMap& map) {
  for (std::size_t i = 0; i < in.size(); ++i) {
    // The subtraction is unsigned, so units below 0x400 wrap to huge values and the single
    // comparison with 128 rejects both sides of the range.
    const unsigned index = static_cast<unsigned>(in[i]) - 0x400;
    out[i] = index < 128 ? static_cast<char16_t>(0x400 + map[index]) : in[i];
  }
}

std::size_t ExpandUnits(std::u16string_view in, char16_t* out, const UnitEntries& entries) {
  std::size_t o = 0;
  for (const char16_t u : in) {
    const unsigned index = static_cast<unsigned>(u) - 0x400;
    if (index >= 128) {
      out[o++] = u;
      continue;
    }
    // The full eight units are copied here as well, with `o` advancing only by the entry's true
    // length.
    std::memcpy(out + o, entries.pool + 8 * index, 8 * sizeof(char16_t));
    o += entries.lengths[index];
  }
  return o;
}

std::size_t NarrowUnits(std::u16string_view in, char* out, std::size_t& letters) {
  letters = 0;
  std::size_t i = 0;
  for (; i < in.size(); ++i) {
    // A negative result fails the ASCII test and then ends the loop at the check below, as other
    // non-letters do.
    const int b = UnicodeToCp1251(in[i]);
    if (b < 0x80 && b >= 0) {
      out[i] = static_cast<char>(b);
      continue;
    }
    // The letters of the code page: А..я from C0 on, Ё and ё.
    if (b < 0xC0 && b != 0xA8 && b != 0xB8) break;
    out[i] = static_cast<char>(b);
    ++letters;
  }
  return i;
}

std::size_t WidenBytes(std::string_view in, char16_t* out) {
  std::size_t i = 0;
  for (; i < in.size(); ++i) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b >= 0x80 && b < 0xC0 && b != 0xA8 && b != 0xB8) break;
    out[i] = static_cast<char16_t>(Cp1251ToUnicode(b));
  }
  return i;
}

std::size_t WidenUtf8(std::string_view in, char16_t* out, std::size_t room, std::size_t& produced) {
  std::size_t i = 0;
  std::size_t o = 0;
  // A full output also ends the loop, so a return short of the input's size does not by itself
  // mean a bad byte.
  while (i < in.size() && o < room) {
    const auto b = static_cast<unsigned char>(in[i]);
    if (b < 0x80) {
      out[o++] = b;
      ++i;
      continue;
    }
    // A lead C2 .. DF, the ones of U+0080 .. U+07FF, and its continuation.
    if (b < 0xC2 || b > 0xDF || i + 1 == in.size()) break;
    const auto c = static_cast<unsigned char>(in[i + 1]);
    if ((c & 0xC0) != 0x80) break;
    // Five bits from the lead and six from the continuation: D0 B0 gives 0x10 << 6 | 0x30, which
    // is U+0430.
    out[o++] = static_cast<char16_t>((b & 0x1Fu) << 6 | (c & 0x3Fu));
    i += 2;
  }
  produced = o;
  return i;
}

std::size_t NarrowToUtf8(std::u16string_view in, char* out, std::size_t& produced) {
  std::size_t i = 0;
  std::size_t o = 0;
  for (; i < in.size(); ++i) {
    const char16_t u = in[i];
    if (u < 0x80) {
      out[o++] = static_cast<char>(u);
      continue;
    }
    // From U+0800 on a unit would need three bytes or be half of a surrogate pair; neither is
    // written here.
    if (u >= 0x800) break;
    out[o++] = static_cast<char>(0xC0 | u >> 6);
    out[o++] = static_cast<char>(0x80 | (u & 0x3F));
  }
  produced = o;
  return i;
}

std::size_t InsertAfterBytes(std::string_view in, const ByteSet& matched, std::string_view between,
                             char* out, std::size_t room, std::size_t& produced) {
  const std::size_t k = between.size();
  std::size_t i = 0;
  std::size_t o = 0;
  for (; i < in.size(); ++i) {
    const char c = in[i];
    if (!matched.Has(static_cast<unsigned char>(c))) {
      if (o == room) break;
      out[o++] = c;
      continue;
    }
    // `o` never exceeds `room`, so the subtraction cannot wrap. A matched byte is written whole or
    // not at all: with `between` of 2 bytes it needs 4, and with 3 left the loop stops before it.
    if (room - o < k + 2) break;
    out[o] = c;
    std::copy_n(between.data(), k, out + o + 1);
    out[o + k + 1] = c;
    o += k + 2;
  }
  produced = o;
  return i;
}

}  // namespace plain
}  // namespace slovokrut
