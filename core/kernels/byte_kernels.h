#pragma once

// Vector kernels over spans of bytes: any piece of a text, not only whole lines. Each takes
// its table in the form below, made once by plain code, and does exactly what its twin in
// namespace `plain` does one byte at a time; the vector width is chosen at run time
// (core/kernels/kernel_targets.h names the widths there are). The letters are the characters
// U+0400 .. U+047F, in UTF-8 a lead D0 or D1 and a continuation byte: letter index i is the
// lead's low bit then the continuation's six bits, the character U+0400 + i.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace slovokrut {

/// A set of byte values, kept as two tables of sixteen that a vector looks a byte up in by
/// its low four bits: bit h of low[l] is the byte h * 16 + l for h < 8, of high[l] for h >= 8.
struct ByteSet {
  std::array<std::uint8_t, 16> low{};
  std::array<std::uint8_t, 16> high{};

  void Add(unsigned char b);
  bool Has(unsigned char b) const;
  /// The bytes for which `has(b)` holds.
  template <typename Has>
  static ByteSet Where(const Has& has) {
    ByteSet set;
    for (int b = 0; b < 256; ++b) {
      if (has(static_cast<unsigned char>(b))) set.Add(static_cast<unsigned char>(b));
    }
    return set;
  }
};

/// A table of 256 bytes by rows of sixteen, with the rows that change a byte marked, so
/// that a kernel looks up only those.
struct ByteMap {
  std::array<std::array<std::uint8_t, 16>, 16> rows{};
  std::uint16_t changed = 0;  // bit r: row r maps some byte to another

  explicit ByteMap(const std::array<unsigned char, 256>& table);
  unsigned char operator[](unsigned char b) const { return rows[b >> 4][b & 15]; }
};

/// A set of letter indexes (0 .. 127): bit h of bits[l] is the index h * 16 + l.
struct LetterSet {
  std::array<std::uint8_t, 16> bits{};

  void Add(unsigned index);
  bool Has(unsigned index) const;
};

/// The letter index each letter index becomes, by rows of sixteen as in ByteMap.
struct LetterMap {
  std::array<std::array<std::uint8_t, 16>, 8> rows{};
  std::uint8_t changed = 0;                     // bit r: row r maps some letter to another
  std::array<std::array<char, 2>, 128> utf8{};  // the UTF-8 of each letter's result

  /// `to[i]` is the index letter i becomes, each below 128.
  explicit LetterMap(const std::array<std::uint8_t, 128>& to);
  unsigned operator[](unsigned index) const { return rows[index >> 4][index & 15]; }
};

/// The letter index of the two bytes at `p` when they are a letter, or -1.
inline int LetterIndexAt(const unsigned char* p, std::size_t available) {
  if (available < 2 || (p[0] | 1) != 0xD1 || (p[1] & 0xC0) != 0x80) return -1;
  return static_cast<int>((p[0] & 1u) << 6 | (p[1] & 0x3Fu));
}

/// The place of the first byte of `text` in `set`, or text.size().
std::size_t FindByte(std::string_view text, const ByteSet& set);

/// Writes every byte of `in` through `map` to `out`, which may be in.data() itself.
void MapBytes(std::string_view in, char* out, const ByteMap& map);

/// Writes `in` to `out` as long as it holds ASCII and letters only, each letter as the one
/// `map` makes of it, and returns the bytes done: all of `in`, or the place of the first
/// byte that is neither (a lead without its continuation included).
std::size_t MapLetters(std::string_view in, char* out, const LetterMap& map);

/// What each letter becomes where letters grow: entry i is the first lengths[i] (at most
/// sixteen) of the sixteen bytes at pool + 16 * i; `changed` holds the letters whose entry is
/// not the letter itself.
struct LetterEntries {
  LetterSet changed;
  const char* pool = nullptr;
  const std::uint32_t* lengths = nullptr;
};

/// Writes `in` to `out` as long as it holds ASCII and letters only, each letter as its
/// entry, and returns the bytes done, as MapLetters does; sets `produced`. `out` holds the
/// result and sixteen bytes more.
std::size_t ExpandLetters(std::string_view in, char* out, const LetterEntries& entries,
                          std::size_t& produced);

/// The same for UTF-16, where a letter is one unit: entry i is the first lengths[i] (at most
/// eight) of the eight units at pool + 8 * i.
struct UnitEntries {
  LetterSet changed;
  const char16_t* pool = nullptr;
  const std::uint32_t* lengths = nullptr;
};

/// Writes every unit of `in` to `out`, each letter (U+0400 .. U+047F) as the one `map` makes
/// of it, every other unit as it is.
void MapUnits(std::u16string_view in, char16_t* out, const LetterMap& map);

/// Writes every unit of `in` to `out`, each letter as its entry, every other unit as it is,
/// and returns the units written. `out` holds the result and eight units more.
std::size_t ExpandUnits(std::u16string_view in, char16_t* out, const UnitEntries& entries);

/// Writes each unit of `in` to `out` as its code page 1251 byte as long as the unit is ASCII or
/// one of the 66 Russian letters (А..я, Ё, ё), and returns the units done: all of `in`, or the
/// place of the first other unit. Sets `letters` to the letters among them.
std::size_t NarrowUnits(std::u16string_view in, char* out, std::size_t& letters);

/// The same the other way: writes each byte of `in` to `out` as its UTF-16 unit as long as the
/// byte is ASCII or one of the code page's 66 letters, and returns the bytes done.
std::size_t WidenBytes(std::string_view in, char16_t* out);

/// Writes the UTF-16 of `in` to `out`, which holds `room` units, as long as `in` holds ASCII and
/// well-formed two-byte characters (U+0080 .. U+07FF) and their units fit, and returns the bytes
/// done: all of `in`, or the place of the first other byte (a lead without its continuation
/// included). Sets `produced` to the units written; those past them in the room may be written
/// too.
std::size_t WidenUtf8(std::string_view in, char16_t* out, std::size_t room, std::size_t& produced);

/// The same the other way: writes the UTF-8 of each unit of `in` to `out` as long as the unit is
/// below U+0800, and returns the units done. Sets `produced` to the bytes written; `out` holds
/// two bytes a unit of `in`, and those past the ones written may be written too.
std::size_t NarrowToUtf8(std::u16string_view in, char* out, std::size_t& produced);

/// The bytes written after each byte of `matched` by InsertAfterBytes: the byte again,
/// after `between`, of at most kMaxBetween bytes.
inline constexpr std::size_t kMaxBetween = 14;

/// Writes `in` to `out`, which holds `room` bytes, each byte of `matched` as itself,
/// `between` and itself again, as far as whole bytes' results fit. Returns the bytes of `in`
/// done and sets `produced`. `between` holds at most kMaxBetween bytes.
std::size_t InsertAfterBytes(std::string_view in, const ByteSet& matched, std::string_view between,
                             char* out, std::size_t room, std::size_t& produced);

/// The same, a byte at a time: the reference the kernels are tested against.
namespace plain {
std::size_t FindByte(std::string_view text, const ByteSet& set);
void MapBytes(std::string_view in, char* out, const ByteMap& map);
std::size_t MapLetters(std::string_view in, char* out, const LetterMap& map);
std::size_t ExpandLetters(std::string_view in, char* out, const LetterEntries& entries,
                          std::size_t& produced);
void MapUnits(std::u16string_view in, char16_t* out, const LetterMap& map);
std::size_t ExpandUnits(std::u16string_view in, char16_t* out, const UnitEntries& entries);
std::size_t NarrowUnits(std::u16string_view in, char* out, std::size_t& letters);
std::size_t WidenBytes(std::string_view in, char16_t* out);
std::size_t WidenUtf8(std::string_view in, char16_t* out, std::size_t room, std::size_t& produced);
std::size_t NarrowToUtf8(std::u16string_view in, char* out, std::size_t& produced);
std::size_t InsertAfterBytes(std::string_view in, const ByteSet& matched, std::string_view between,
                             char* out, std::size_t room, std::size_t& produced);
}  // namespace plain

}  // namespace slovokrut
