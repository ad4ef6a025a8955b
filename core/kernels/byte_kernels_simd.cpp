// The kernels of core/kernels/byte_kernels.h, written once with Highway's operations and compiled
// here for every target the build has (foreach_target.h includes this file once per target),
// with the one to run chosen at the first call by what the processor has. The choice is made
// here rather than by Highway's HWY_DYNAMIC_DISPATCH, which needs its shared library: that
// library measures its timer whenever a program that links it starts, 3 ms of every run, and
// Debian has it for the machine's own architecture only, not for the 32-bit build.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/kernels/byte_kernels_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Included once per target: the guard is Highway's own.
#include <hwy/highway.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/kernels/byte_kernels.h"
#include "core/kernels/kernel_lanes-inl.h"
#include "core/kernels/kernel_target_list.h"
#include "core/kernels/kernel_targets.h"

#if HWY_ARCH_X86
#include <cpuid.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

HWY_BEFORE_NAMESPACE();
namespace slovokrut {
namespace HWY_NAMESPACE {
namespace {

// Writes the character at in[i], ASCII or a letter through `map`, and steps past it; false,
// having written nothing, for any other byte.
[[maybe_unused]] HWY_INLINE bool MapCharacter(const std::uint8_t* in, std::size_t n, std::size_t& i,
                                              std::uint8_t* out, const LetterMap& map) {
  if (in[i] < 0x80) {
    out[i] = in[i];
    ++i;
    return true;
  }
  const int index = LetterIndexAt(in + i, n - i);
  if (index < 0) return false;
  std::memcpy(out + i, map.utf8[static_cast<unsigned>(index)].data(), 2);
  i += 2;
  return true;
}

}  // namespace

#if HWY_TARGET == HWY_SCALAR
// Highway's one-lane target, taken where the compiler has no vector one it trusts (GCC 12
// has none it trusts for the emulated 16-byte vectors): the plain code is that target.
std::size_t FindByteKernel(const std::uint8_t* p, std::size_t n, const ByteSet& set) {
  return plain::FindByte(std::string_view(reinterpret_cast<const char*>(p), n), set);
}

void MapBytesKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out, const ByteMap& map) {
  plain::MapBytes(std::string_view(reinterpret_cast<const char*>(in), n),
                  reinterpret_cast<char*>(out), map);
}

// x86-64 without SSSE3 still has SSE2, which takes sixteen bytes at a time while they are
// ASCII and whole letters, each letter then written from the table, as the core did before it
// had the other targets; elsewhere the plain loop.
std::size_t MapLettersKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                             const LetterMap& map) {
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i leadBits = _mm_set1_epi8(static_cast<char>(0xFE));
  const __m128i lead = _mm_set1_epi8(static_cast<char>(0xD0));
  const __m128i contBits = _mm_set1_epi8(static_cast<char>(0xC0));
  const __m128i cont = _mm_set1_epi8(static_cast<char>(0x80));
  for (;;) {
    while (n - i >= 16) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
      const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
      if (high == 0) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
        i += 16;
        continue;
      }
      auto leads = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, leadBits), lead)));
      const auto conts = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, contBits), cont)));
      // A lead in the last byte waits for the next block with its continuation.
      const unsigned taken = 16 - (leads >> 15);
      const unsigned mask = (1u << taken) - 1;
      leads &= mask;
      // A continuation right after every lead (the last one's in the byte past those taken),
      // a lead right before every continuation, and every high byte one of the two.
      const unsigned after = leads << 1;
      if ((after & ~conts) != 0 || (conts & mask & ~after) != 0 ||
          (high & mask) != ((leads | conts) & mask)) {
        break;
      }
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), v);
      for (; leads != 0; leads &= leads - 1) {
        const std::size_t j = i + static_cast<unsigned>(__builtin_ctz(leads));
        std::memcpy(out + j, map.utf8[(in[j] & 1u) << 6 | (in[j + 1] & 0x3Fu)].data(), 2);
      }
      i += taken;
    }
    // A character at a time, for sixteen bytes or so.
    for (const std::size_t stop = std::min(n, i + 16); i < stop;) {
      if (!MapCharacter(in, n, i, out, map)) return i;
    }
    if (i >= n) return n;
  }
#endif
  return i + plain::MapLetters(std::string_view(reinterpret_cast<const char*>(in + i), n - i),
                               reinterpret_cast<char*>(out + i), map);
}

std::size_t ExpandLettersKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                                const LetterEntries& entries, std::size_t& produced) {
  return plain::ExpandLetters(std::string_view(reinterpret_cast<const char*>(in), n),
                              reinterpret_cast<char*>(out), entries, produced);
}

void MapUnitsKernel(const char16_t* in, std::size_t n, char16_t* out, const LetterMap& map) {
  plain::MapUnits(std::u16string_view(in, n), out, map);
}

std::size_t ExpandUnitsKernel(const char16_t* in, std::size_t n, char16_t* out,
                              const UnitEntries& entries) {
  return plain::ExpandUnits(std::u16string_view(in, n), out, entries);
}

std::size_t NarrowUnitsKernel(const char16_t* in, std::size_t n, std::uint8_t* out,
                              std::size_t& letters) {
  return plain::NarrowUnits(std::u16string_view(in, n), reinterpret_cast<char*>(out), letters);
}

std::size_t WidenBytesKernel(const std::uint8_t* in, std::size_t n, char16_t* out) {
  return plain::WidenBytes(std::string_view(reinterpret_cast<const char*>(in), n), out);
}

std::size_t WidenUtf8Kernel(const std::uint8_t* in, std::size_t n, char16_t* out, std::size_t room,
                            std::size_t& produced) {
  return plain::WidenUtf8(std::string_view(reinterpret_cast<const char*>(in), n), out, room,
                          produced);
}

std::size_t NarrowToUtf8Kernel(const char16_t* in, std::size_t n, std::uint8_t* out,
                               std::size_t& produced) {
  return plain::NarrowToUtf8(std::u16string_view(in, n), reinterpret_cast<char*>(out), produced);
}

std::size_t InsertAfterBytesKernel(const std::uint8_t* in, std::size_t n, const ByteSet& matched,
                                   const std::uint8_t* between, std::size_t k, std::uint8_t* out,
                                   std::size_t room, std::size_t& produced) {
  return plain::InsertAfterBytes(std::string_view(reinterpret_cast<const char*>(in), n), matched,
                                 std::string_view(reinterpret_cast<const char*>(between), k),
                                 reinterpret_cast<char*>(out), room, produced);
}

#else
// For WidenUtf8Kernel and NarrowToUtf8Kernel, the swizzles of sixteen bytes that move the units or
// bytes kept to the front: entry m of kKeptUnits takes the units of the set bits of m (the two
// bytes of each), entry m of kKeptUtf8 both bytes of unit j where bit j of m is set and the first
// alone where it is not.
struct Swizzles {
  std::uint8_t at[256][16];
};
constexpr Swizzles KeptUnits() {
  Swizzles s{};
  for (unsigned m = 0; m < 256; ++m) {
    unsigned o = 0;
    for (unsigned j = 0; j < 8; ++j) {
      if ((m >> j & 1) == 0) continue;
      s.at[m][o++] = static_cast<std::uint8_t>(2 * j);
      s.at[m][o++] = static_cast<std::uint8_t>(2 * j + 1);
    }
  }
  return s;
}
constexpr Swizzles KeptUtf8() {
  Swizzles s{};
  for (unsigned m = 0; m < 256; ++m) {
    unsigned o = 0;
    for (unsigned j = 0; j < 8; ++j) {
      s.at[m][o++] = static_cast<std::uint8_t>(2 * j);
      if ((m >> j & 1) != 0) s.at[m][o++] = static_cast<std::uint8_t>(2 * j + 1);
    }
  }
  return s;
}
alignas(16) constexpr Swizzles kKeptUnits = KeptUnits();
alignas(16) constexpr Swizzles kKeptUtf8 = KeptUtf8();

std::size_t FindByteKernel(const std::uint8_t* p, std::size_t n, const ByteSet& set) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const V low = hn::LoadDup128(d, set.low.data());
  const V high = hn::LoadDup128(d, set.high.data());
  std::size_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    const intptr_t first = FirstTrue(d, InByteSet(d, hn::LoadU(d, p + i), low, high));
    if (first >= 0) return i + static_cast<std::size_t>(first);
  }
  for (; i < n; ++i) {
    if (set.Has(p[i])) return i;
  }
  return n;
}

void MapBytesKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out, const ByteMap& map) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  std::size_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    hn::StoreU(LookUpRows(d, hn::LoadU(d, in + i), map.rows.data(), map.changed), d, out + i);
  }
  for (; i < n; ++i) out[i] = map[in[i]];
}

// A vector of 32 bytes or more that holds a character neither ASCII nor a letter is done up to
// it, its bytes before being whole characters, and the character taken alone next; in a
// narrower vector the few bytes before it are taken a character at a time with it, which is
// no slower there.
constexpr bool kWholeBeforeOther = hn::MaxLanes(D()) >= 32;

std::size_t MapLettersKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                             const LetterMap& map) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  std::size_t i = 0;
  // A character at a time up to `stop`: the first one, where the byte before a vector cannot
  // be read, one that is neither ASCII nor a letter (in a narrower vector with the bytes
  // before it), and the last vector's width.
  std::size_t stop = std::min<std::size_t>(n, 1);
  for (;;) {
    while (i < stop) {
      if (!MapCharacter(in, n, i, out, map)) return i;
    }
    if (i >= n) return n;
    // A vector at a time while it holds ASCII and whole letters only; each lane reads the
    // bytes on both sides of it, the one before being the end of a whole character.
    for (; n - i > lanes;) {
      const LetterLanes l = ReadLetterLanes(d, in + i);
      if (l.other == 0 || (l.other > 0 && !kWholeBeforeOther)) {
        stop = i + static_cast<std::size_t>(l.other) + 1;
        break;
      }
      const V v = l.v;
      const V next = l.next;
      const V before = l.before;
      const M lead = l.lead;
      const M cont = l.cont;
      const V index =
          LetterIndex(d, hn::IfThenElse(lead, v, before), hn::IfThenElse(lead, next, v));
      const V to = LookUpRows(d, index, map.rows.data(), map.changed);
      const V newLead = hn::Or(hn::Set(d, 0xD0), hn::ShiftRight<6>(to));
      const V newCont = hn::Or(hn::Set(d, 0x80), hn::And(to, hn::Set(d, 0x3F)));
      hn::StoreU(hn::IfThenElse(lead, newLead, hn::IfThenElse(cont, newCont, v)), d, out + i);
      // The bytes before another character are whole characters: the vector is done up to
      // it, and the character itself taken alone next. Otherwise a lead in the last lane is
      // written again with its continuation by the next vector, so that a vector never starts
      // inside a letter.
      i += kWholeBeforeOther && l.other > 0 ? static_cast<std::size_t>(l.other)
                                            : lanes - ((in[i + lanes - 1] | 1) == 0xD1);
    }
    if (n - i <= lanes) stop = n;
  }
}

std::size_t ExpandLettersKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                                const LetterEntries& entries, std::size_t& produced) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const V bits = hn::LoadDup128(d, entries.changed.bits.data());
  const auto* pool = reinterpret_cast<const std::uint8_t*>(entries.pool);
  const std::uint32_t* lengths = entries.lengths;
  // Copies are sixteen bytes at a time, past the end of what they copy by up to fifteen.
  constexpr std::size_t kOver = 16;
  std::size_t i = 0;
  std::size_t o = 0;
  // The first sixteen bytes are copied whatever the count, none included, so that the short
  // runs between letters take no branch.
  const auto copy = [&](std::size_t from, std::size_t count) {
    std::memcpy(out + o, in + from, 16);
    for (std::size_t c = 16; c < count; c += 16) std::memcpy(out + o + c, in + from + c, 16);
    o += count;
  };
  const auto letter = [&](std::size_t at) {
    const unsigned index = (in[at] & 1u) << 6 | (in[at + 1] & 0x3Fu);
    std::memcpy(out + o, pool + 16 * index, 16);
    o += lengths[index];
  };
  // A character at a time up to `stop`, as in MapLettersKernel.
  std::size_t stop = std::min<std::size_t>(n, 1);
  for (;;) {
    while (i < stop) {
      if (in[i] < 0x80) {
        out[o++] = in[i++];
        continue;
      }
      if (LetterIndexAt(in + i, n - i) < 0) {
        produced = o;
        return i;
      }
      letter(i);
      i += 2;
    }
    if (i >= n) break;
    while (n - i > lanes + kOver) {
      const LetterLanes l = ReadLetterLanes(d, in + i);
      if (l.other == 0 || (l.other > 0 && !kWholeBeforeOther)) {
        stop = i + static_cast<std::size_t>(l.other) + 1;
        break;
      }
      const V v = l.v;
      const V next = l.next;
      const M lead = l.lead;
      const V index = LetterIndex(d, v, next);
      std::uint64_t changed = MaskBits(d, hn::And(lead, InLetterSet(d, index, bits)));
      // The vector up to another character, whose bytes before are whole characters, or with
      // a lead in the last lane waiting for the next vector with its continuation.
      const std::size_t take = kWholeBeforeOther && l.other > 0
                                   ? static_cast<std::size_t>(l.other)
                                   : lanes - ((in[i + lanes - 1] | 1) == 0xD1);
      const std::uint64_t taken = take < 64 ? (std::uint64_t{1} << take) - 1 : ~std::uint64_t{0};
      changed &= taken;
      // Where most characters change, every one is written from its entry, ASCII from the
      // input, with no run to copy between them: a store of sixteen bytes and a step by the
      // entry's length each. Each character's lane holds its letter index, or for ASCII the
      // byte with its high bit set.
      const std::uint64_t starts = MaskBits(d, hn::Not(l.cont)) & taken;
      if (2 * hwy::PopCount(changed) >= hwy::PopCount(starts)) {
        alignas(64) std::uint8_t ids[64];
        hn::Store(hn::IfThenElse(lead, index, hn::Or(v, hn::Set(d, 0x80))), d, ids);
        for (std::uint64_t s = starts; s != 0; s &= s - 1) {
          const auto j = static_cast<std::size_t>(__builtin_ctzll(s));
          const unsigned id = ids[j];
          // All ones for ASCII: the source and the length chosen by masks, with no branch
          // that the mix of letters and spaces would mispredict.
          const std::uintptr_t ascii = 0 - std::uintptr_t{id >> 7};
          const auto letterFrom = reinterpret_cast<std::uintptr_t>(pool + 16 * (id & 0x7F));
          const auto asciiFrom = reinterpret_cast<std::uintptr_t>(in + i + j);
          const std::uintptr_t letterLength = lengths[id & 0x7F];
          std::memcpy(out + o,
                      reinterpret_cast<const std::uint8_t*>(letterFrom ^
                                                            ((letterFrom ^ asciiFrom) & ascii)),
                      16);
          o += letterLength ^ ((letterLength ^ 1) & ascii);
        }
        i += take;
        continue;
      }
      std::size_t start = 0;
      for (; changed != 0; changed &= changed - 1) {
        const auto j = static_cast<std::size_t>(__builtin_ctzll(changed));
        copy(i + start, j - start);
        letter(i + j);
        start = j + 2;
      }
      copy(i + start, take - start);
      i += take;
    }
    if (n - i <= lanes + kOver) stop = n;
  }
  produced = o;
  return n;
}

void MapUnitsKernel(const char16_t* in, std::size_t n, char16_t* out, const LetterMap& map) {
  const D16 d16;
  const D d;
  const std::size_t lanes = hn::Lanes(d16);
  const auto* from = reinterpret_cast<const std::uint16_t*>(in);
  auto* to = reinterpret_cast<std::uint16_t*>(out);
  std::size_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    const V16 v = hn::LoadU(d16, from + i);
    const V16 index = UnitIndex(d16, v);
    // Each unit's low byte is looked up; its high byte, 0 in a letter, is dropped after.
    const V looked = LookUpRows(d, hn::BitCast(d, index), map.rows.data(), map.changed);
    const V16 letter =
        hn::Add(hn::And(hn::BitCast(d16, looked), hn::Set(d16, 0x00FF)), hn::Set(d16, 0x400));
    hn::StoreU(hn::IfThenElse(IsLetterUnit(d16, index), letter, v), d16, to + i);
  }
  for (; i < n; ++i) {
    const unsigned index = static_cast<unsigned>(in[i]) - 0x400;
    out[i] = index < 128 ? static_cast<char16_t>(0x400 + map[index]) : in[i];
  }
}

std::size_t ExpandUnitsKernel(const char16_t* in, std::size_t n, char16_t* out,
                              const UnitEntries& entries) {
  const D16 d16;
  const D d;
  const std::size_t lanes = hn::Lanes(d16);
  const V bits = hn::LoadDup128(d, entries.changed.bits.data());
  const auto* from = reinterpret_cast<const std::uint16_t*>(in);
  // Copies are eight units at a time, past the end of what they copy by up to seven.
  constexpr std::size_t kOver = 8;
  std::size_t i = 0;
  std::size_t o = 0;
  // The first eight units are copied whatever the count, none included, as in
  // ExpandLettersKernel.
  const auto copy = [&](std::size_t at, std::size_t count) {
    std::memcpy(out + o, in + at, 16);
    for (std::size_t c = 8; c < count; c += 8) std::memcpy(out + o + c, in + at + c, 16);
    o += count;
  };
  while (n - i >= lanes + kOver) {
    const V16 index = UnitIndex(d16, hn::LoadU(d16, from + i));
    std::uint64_t changed = MaskBits(d16, InLetterSetUnits(d16, index, bits));
    std::size_t start = 0;
    for (; changed != 0; changed &= changed - 1) {
      const auto j = static_cast<std::size_t>(__builtin_ctzll(changed));
      copy(i + start, j - start);
      const unsigned letter = static_cast<unsigned>(in[i + j]) - 0x400;
      std::memcpy(out + o, entries.pool + 8 * letter, 16);
      o += entries.lengths[letter];
      start = j + 1;
    }
    copy(i + start, lanes - start);
    i += lanes;
  }
  return o + plain::ExpandUnits(std::u16string_view(in + i, n - i), out + o, entries);
}

std::size_t NarrowUnitsKernel(const char16_t* in, std::size_t n, std::uint8_t* out,
                              std::size_t& letters) {
  const D16 d16;
  const hn::Rebind<std::int16_t, D16> di16;
  const hn::Rebind<std::uint8_t, D16> d8;
  const std::size_t lanes = hn::Lanes(d16);
  const auto* from = reinterpret_cast<const std::uint16_t*>(in);
  std::size_t count = 0;
  std::size_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    const V16 v = hn::LoadU(d16, from + i);
    const auto ascii = hn::Eq(hn::And(v, hn::Set(d16, 0xFF80)), hn::Zero(d16));
    // А..я, U+0410 .. U+044F, are C0 .. FF; Ё and ё are A8 and B8.
    const V16 offset = hn::Sub(v, hn::Set(d16, 0x410));
    const auto alphabet = hn::Eq(hn::And(offset, hn::Set(d16, 0xFFC0)), hn::Zero(d16));
    const auto yo = hn::Eq(v, hn::Set(d16, 0x401));
    const auto smallYo = hn::Eq(v, hn::Set(d16, 0x451));
    const auto letter = hn::Or(alphabet, hn::Or(yo, smallYo));
    if (!NoneTrue(d16, hn::Not(hn::Or(ascii, letter)))) break;
    V16 b = hn::IfThenElse(alphabet, hn::Add(offset, hn::Set(d16, 0xC0)), v);
    b = hn::IfThenElse(yo, hn::Set(d16, 0xA8), b);
    b = hn::IfThenElse(smallYo, hn::Set(d16, 0xB8), b);
    hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di16, b)), d8, out + i);
    count += TrueCount(d16, letter);
  }
  const std::size_t done = i + plain::NarrowUnits(std::u16string_view(in + i, n - i),
                                                  reinterpret_cast<char*>(out + i), letters);
  letters += count;
  return done;
}

std::size_t WidenBytesKernel(const std::uint8_t* in, std::size_t n, char16_t* out) {
  const D16 d16;
  const hn::Rebind<std::uint8_t, D16> d8;
  const std::size_t lanes = hn::Lanes(d16);
  auto* to = reinterpret_cast<std::uint16_t*>(out);
  std::size_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    const V16 v = hn::PromoteTo(d16, hn::LoadU(d8, in + i));
    // C0 .. FF are А..я, U+0410 .. U+044F; A8 and B8 are Ё and ё.
    const auto alphabet = hn::Eq(hn::And(v, hn::Set(d16, 0xC0)), hn::Set(d16, 0xC0));
    const auto yo = hn::Eq(v, hn::Set(d16, 0xA8));
    const auto smallYo = hn::Eq(v, hn::Set(d16, 0xB8));
    const auto high = hn::Ne(hn::And(v, hn::Set(d16, 0x80)), hn::Zero(d16));
    if (!NoneTrue(d16, hn::AndNot(hn::Or(alphabet, hn::Or(yo, smallYo)), high))) break;
    V16 u = hn::IfThenElse(alphabet, hn::Add(v, hn::Set(d16, 0x410 - 0xC0)), v);
    u = hn::IfThenElse(yo, hn::Set(d16, 0x401), u);
    u = hn::IfThenElse(smallYo, hn::Set(d16, 0x451), u);
    hn::StoreU(u, d16, to + i);
  }
  return i +
         plain::WidenBytes(std::string_view(reinterpret_cast<const char*>(in + i), n - i), out + i);
}

// The two conversions take sixteen bytes at a time on every target, whose swizzles go by
// halves of eight units: a wider vector would only add lanes to the same steps.
std::size_t WidenUtf8Kernel(const std::uint8_t* in, std::size_t n, char16_t* out, std::size_t room,
                            std::size_t& produced) {
  const hn::Full128<std::uint8_t> d;
  auto* const bytes = reinterpret_cast<std::uint8_t*>(out);
  std::size_t i = 0;
  std::size_t o = 0;
  for (;;) {
    // Sixteen bytes at a time while the byte after them can be read and the room holds a unit
    // for each; they always start at a character, never at a continuation.
    while (n - i > 16 && room - o >= 16 && (in[i] & 0xC0) != 0x80) {
      const auto v = hn::LoadU(d, in + i);
      const auto high = hn::Ne(hn::And(v, hn::Set(d, 0x80)), hn::Zero(d));
      if (NoneTrue(d, high)) {
        hn::StoreU(hn::InterleaveLower(d, v, hn::Zero(d)), d, bytes + 2 * o);
        hn::StoreU(hn::InterleaveUpper(d, v, hn::Zero(d)), d, bytes + 2 * o + 16);
        i += 16;
        o += 16;
        continue;
      }
      const auto next = hn::LoadU(d, in + i + 1);
      // Leads C2 .. DF; C0 and C1 would begin a character written too long.
      const auto lead = hn::And(hn::Eq(hn::And(v, hn::Set(d, 0xE0)), hn::Set(d, 0xC0)),
                                hn::Ne(hn::And(v, hn::Set(d, 0xFE)), hn::Set(d, 0xC0)));
      const auto cont = hn::Eq(hn::And(v, hn::Set(d, 0xC0)), hn::Set(d, 0x80));
      const auto contNext = hn::Eq(hn::And(next, hn::Set(d, 0xC0)), hn::Set(d, 0x80));
      // Every high byte a lead or a continuation, and a continuation after each lead and
      // nowhere else (after the last byte too, where it is the last lead's).
      if (!NoneTrue(d, hn::Or(hn::AndNot(hn::Or(lead, cont), high), hn::Xor(lead, contNext)))) {
        break;
      }
      // Each character's unit at its first byte: a two-byte character's low byte the lead's
      // low two bits and the continuation's six, its high byte the lead's next three.
      const auto low =
          hn::IfThenElse(lead, hn::Or(hn::ShiftLeft<6>(v), hn::And(next, hn::Set(d, 0x3F))), v);
      const auto highByte = hn::IfThenElseZero(lead, hn::And(hn::ShiftRight<2>(v), hn::Set(d, 7)));
      // The units of each half moved together by a swizzle; a continuation has none.
      const std::uint64_t starts = MaskBits(d, hn::Not(cont));
      hn::StoreU(LookUpBytes(hn::InterleaveLower(d, low, highByte),
                             hn::Load(d, kKeptUnits.at[starts & 0xFF])),
                 d, bytes + 2 * o);
      o += static_cast<std::size_t>(hwy::PopCount(starts & 0xFF));
      hn::StoreU(LookUpBytes(hn::InterleaveUpper(d, low, highByte),
                             hn::Load(d, kKeptUnits.at[starts >> 8 & 0xFF])),
                 d, bytes + 2 * o);
      o += static_cast<std::size_t>(hwy::PopCount(starts >> 8 & 0xFF));
      // A lead in the last byte takes its continuation with it.
      i += 16 + (MaskBits(d, lead) >> 15 & 1);
    }
    // A character at a time for seventeen bytes, where the vector could not go.
    std::size_t made = 0;
    const std::size_t done = plain::WidenUtf8(
        std::string_view(reinterpret_cast<const char*>(in + i), std::min<std::size_t>(n - i, 17)),
        out + o, room - o, made);
    i += done;
    o += made;
    if (done == 0 || i == n) break;
  }
  produced = o;
  return i;
}

std::size_t NarrowToUtf8Kernel(const char16_t* in, std::size_t n, std::uint8_t* out,
                               std::size_t& produced) {
  const hn::Full128<std::uint16_t> d16;
  const hn::Full128<std::uint8_t> d;
  const hn::Rebind<std::int16_t, decltype(d16)> di16;
  const hn::Rebind<std::uint8_t, decltype(d16)> d8;
  const auto* from = reinterpret_cast<const std::uint16_t*>(in);
  std::size_t i = 0;
  std::size_t o = 0;
  for (; n - i >= 8; i += 8) {
    const auto v = hn::LoadU(d16, from + i);
    const auto ascii = hn::Eq(hn::And(v, hn::Set(d16, 0xFF80)), hn::Zero(d16));
    if (NoneTrue(d16, hn::Not(ascii))) {
      hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di16, v)), d8, out + o);
      o += 8;
      continue;
    }
    if (!NoneTrue(d16, hn::Ne(hn::And(v, hn::Set(d16, 0xF800)), hn::Zero(d16)))) break;
    // Each unit's two bytes in its lane, the first in the low byte: the lead 0xC0 | u >> 6 and
    // the continuation 0x80 | u & 0x3F, or for ASCII the unit alone; a swizzle then keeps both
    // bytes of a unit that takes two, and the first of one that takes one.
    const auto two =
        hn::Or(hn::Set(d16, 0x80C0),
               hn::Or(hn::ShiftRight<6>(v), hn::ShiftLeft<8>(hn::And(v, hn::Set(d16, 0x3F)))));
    const std::uint64_t doubles = ~MaskBits(d16, ascii) & 0xFF;
    hn::StoreU(LookUpBytes(hn::BitCast(d, hn::IfThenElse(ascii, v, two)),
                           hn::Load(d, kKeptUtf8.at[doubles])),
               d, out + o);
    o += 8 + static_cast<std::size_t>(hwy::PopCount(doubles));
  }
  std::size_t made = 0;
  const std::size_t done = plain::NarrowToUtf8(std::u16string_view(in + i, n - i),
                                               reinterpret_cast<char*>(out + o), made);
  produced = o + made;
  return i + done;
}

std::size_t InsertAfterBytesKernel(const std::uint8_t* in, std::size_t n, const ByteSet& matched,
                                   const std::uint8_t* between, std::size_t k, std::uint8_t* out,
                                   std::size_t room, std::size_t& produced) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const V low = hn::LoadDup128(d, matched.low.data());
  const V high = hn::LoadDup128(d, matched.high.data());
  // The bytes between the letter and its repetition, written sixteen at a time.
  std::uint8_t pattern[16] = {};
  std::copy_n(between, k, pattern);
  // Copies are sixteen bytes at a time, past the end of what they copy by up to fifteen:
  // a vector is taken while its input has that many bytes after it and the room holds its
  // longest result and as many.
  constexpr std::size_t kOver = 16;
  const std::size_t most = lanes * (k + 2) + kOver;
  std::size_t i = 0;
  std::size_t o = 0;
  // The first sixteen bytes of a run are copied whatever its length, as in
  // ExpandLettersKernel.
  const auto copy = [&](std::size_t from, std::size_t count) {
    std::memcpy(out + o, in + from, 16);
    for (std::size_t c = 16; c < count; c += 16) std::memcpy(out + o + c, in + from + c, 16);
    o += count;
  };
  const std::size_t grown = k + 1;
  while (n - i >= lanes + kOver && room - o >= most) {
    const V v = hn::LoadU(d, in + i);
    std::uint64_t bits = MaskBits(d, InByteSet(d, v, low, high));
    if (bits == 0) {
      hn::StoreU(v, d, out + o);
      i += lanes;
      o += lanes;
      continue;
    }
    // Where half the bytes or more are matched, every byte is written as a matched one and
    // the output steps by its true length, with no run to copy: what an unmatched byte
    // leaves after itself is written over by the next byte's result.
    if (2 * hwy::PopCount(bits) >= lanes) {
      for (std::size_t j = 0; j < lanes; ++j) {
        const std::uint8_t c = in[i + j];
        out[o] = c;
        std::memcpy(out + o + 1, pattern, 16);
        out[o + k + 1] = c;
        o += 1 + (grown & (0 - static_cast<std::size_t>(bits >> j & 1)));
      }
      i += lanes;
      continue;
    }
    std::size_t start = 0;
    for (; bits != 0; bits &= bits - 1) {
      const auto j = static_cast<std::size_t>(__builtin_ctzll(bits));
      copy(i + start, j - start);
      const std::uint8_t c = in[i + j];
      std::memcpy(out + o + 1, pattern, 16);
      out[o] = c;
      out[o + k + 1] = c;
      o += k + 2;
      start = j + 1;
    }
    copy(i + start, lanes - start);
    i += lanes;
  }
  std::size_t tail = 0;
  const std::size_t done =
      plain::InsertAfterBytes(std::string_view(reinterpret_cast<const char*>(in + i), n - i),
                              matched, std::string_view(reinterpret_cast<const char*>(between), k),
                              reinterpret_cast<char*>(out + o), room - o, tail);
  produced = o + tail;
  return i + done;
}

#endif  // HWY_TARGET == HWY_SCALAR

}  // namespace HWY_NAMESPACE
}  // namespace slovokrut
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace slovokrut {
namespace {

// The kernels of one target.
struct Kernels {
  std::int64_t target;
  const char* name;
  bool (*runs)();
  std::size_t (*findByte)(const std::uint8_t*, std::size_t, const ByteSet&);
  void (*mapBytes)(const std::uint8_t*, std::size_t, std::uint8_t*, const ByteMap&);
  std::size_t (*mapLetters)(const std::uint8_t*, std::size_t, std::uint8_t*, const LetterMap&);
  std::size_t (*expandLetters)(const std::uint8_t*, std::size_t, std::uint8_t*,
                               const LetterEntries&, std::size_t&);
  void (*mapUnits)(const char16_t*, std::size_t, char16_t*, const LetterMap&);
  std::size_t (*expandUnits)(const char16_t*, std::size_t, char16_t*, const UnitEntries&);
  std::size_t (*narrowUnits)(const char16_t*, std::size_t, std::uint8_t*, std::size_t&);
  std::size_t (*widenBytes)(const std::uint8_t*, std::size_t, char16_t*);
  std::size_t (*widenUtf8)(const std::uint8_t*, std::size_t, char16_t*, std::size_t, std::size_t&);
  std::size_t (*narrowToUtf8)(const char16_t*, std::size_t, std::uint8_t*, std::size_t&);
  std::size_t (*insertAfterBytes)(const std::uint8_t*, std::size_t, const ByteSet&,
                                  const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t,
                                  std::size_t&);
};

// Whether the processor has every instruction set each x86 target is compiled for (Highway's
// HWY_TARGET_STR for it), the operating system keeping their registers included.
[[maybe_unused]] bool Always() { return true; }
#if HWY_ARCH_X86
// Which clang's __builtin_cpu_supports does not know.
[[maybe_unused]] bool HasF16c() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_F16C) != 0;
}
[[maybe_unused]] bool HasSsse3() {
  return __builtin_cpu_supports("sse2") && __builtin_cpu_supports("ssse3");
}
[[maybe_unused]] bool HasSse4() {
  return HasSsse3() && __builtin_cpu_supports("sse4.1") && __builtin_cpu_supports("sse4.2") &&
         __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("aes");
}
[[maybe_unused]] bool HasAvx2() {
  return HasSse4() && __builtin_cpu_supports("avx") && __builtin_cpu_supports("avx2") &&
         __builtin_cpu_supports("bmi") && __builtin_cpu_supports("bmi2") &&
         __builtin_cpu_supports("fma") && HasF16c();
}
[[maybe_unused]] bool HasAvx3() {
  return HasAvx2() && __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl") &&
         __builtin_cpu_supports("avx512dq") && __builtin_cpu_supports("avx512bw");
}
#endif

#define SLOVOKRUT_KERNELS(T, runs)                                                               \
  Kernels {                                                                                      \
    HWY_##T, #T, runs, &N_##T::FindByteKernel, &N_##T::MapBytesKernel, &N_##T::MapLettersKernel, \
        &N_##T::ExpandLettersKernel, &N_##T::MapUnitsKernel, &N_##T::ExpandUnitsKernel,          \
        &N_##T::NarrowUnitsKernel, &N_##T::WidenBytesKernel, &N_##T::WidenUtf8Kernel,            \
        &N_##T::NarrowToUtf8Kernel, &N_##T::InsertAfterBytesKernel                               \
  }

// Every target this build compiles, the best first; the last one runs anywhere.
constexpr Kernels kAll[] = {SLOVOKRUT_EACH_KERNEL_TARGET(SLOVOKRUT_KERNELS)};

// The best target the processor runs, or the one SLOVOKRUT_KERNELS names when it runs it (for
// the benchmarks, which time each target; the output is the same whichever runs).
const Kernels* Best() {
  const char* named = std::getenv("SLOVOKRUT_KERNELS");
  for (const Kernels& kernels : kAll) {
    if (named != nullptr && std::strcmp(named, kernels.name) == 0 && kernels.runs()) {
      return &kernels;
    }
  }
  for (const Kernels& kernels : kAll) {
    if (kernels.runs()) return &kernels;
  }
  return &kAll[std::size(kAll) - 1];
}

// Chosen at the first call; a test may choose again.
std::atomic<const Kernels*> chosen{nullptr};

const Kernels& Chosen() {
  const Kernels* kernels = chosen.load(std::memory_order_relaxed);
  if (kernels == nullptr) {
    kernels = Best();
    chosen.store(kernels, std::memory_order_relaxed);
  }
  return *kernels;
}

const std::uint8_t* Bytes(const char* p) { return reinterpret_cast<const std::uint8_t*>(p); }
std::uint8_t* Bytes(char* p) { return reinterpret_cast<std::uint8_t*>(p); }

}  // namespace

std::size_t FindByte(std::string_view text, const ByteSet& set) {
  return Chosen().findByte(Bytes(text.data()), text.size(), set);
}

void MapBytes(std::string_view in, char* out, const ByteMap& map) {
  Chosen().mapBytes(Bytes(in.data()), in.size(), Bytes(out), map);
}

std::size_t MapLetters(std::string_view in, char* out, const LetterMap& map) {
  return Chosen().mapLetters(Bytes(in.data()), in.size(), Bytes(out), map);
}

std::size_t ExpandLetters(std::string_view in, char* out, const LetterEntries& entries,
                          std::size_t& produced) {
  return Chosen().expandLetters(Bytes(in.data()), in.size(), Bytes(out), entries, produced);
}

void MapUnits(std::u16string_view in, char16_t* out, const LetterMap& map) {
  Chosen().mapUnits(in.data(), in.size(), out, map);
}

std::size_t ExpandUnits(std::u16string_view in, char16_t* out, const UnitEntries& entries) {
  return Chosen().expandUnits(in.data(), in.size(), out, entries);
}

std::size_t NarrowUnits(std::u16string_view in, char* out, std::size_t& letters) {
  return Chosen().narrowUnits(in.data(), in.size(), Bytes(out), letters);
}

std::size_t WidenBytes(std::string_view in, char16_t* out) {
  return Chosen().widenBytes(Bytes(in.data()), in.size(), out);
}

std::size_t WidenUtf8(std::string_view in, char16_t* out, std::size_t room, std::size_t& produced) {
  return Chosen().widenUtf8(Bytes(in.data()), in.size(), out, room, produced);
}

std::size_t NarrowToUtf8(std::u16string_view in, char* out, std::size_t& produced) {
  return Chosen().narrowToUtf8(in.data(), in.size(), Bytes(out), produced);
}

std::size_t InsertAfterBytes(std::string_view in, const ByteSet& matched, std::string_view between,
                             char* out, std::size_t room, std::size_t& produced) {
  return Chosen().insertAfterBytes(Bytes(in.data()), in.size(), matched, Bytes(between.data()),
                                   between.size(), Bytes(out), room, produced);
}

std::string CurrentKernelTarget() { return Chosen().name; }

std::int64_t CurrentKernelTargetBits() { return Chosen().target; }

std::vector<KernelTarget> KernelTargets() {
  std::vector<KernelTarget> targets;
  for (const Kernels& kernels : kAll) {
    if (kernels.runs()) targets.push_back({kernels.target, kernels.name});
  }
  return targets;
}

void ForceKernelTarget(std::int64_t target) {
  const Kernels* kernels = Best();
  for (const Kernels& k : kAll) {
    if (k.target == target && k.runs()) kernels = &k;
  }
  chosen.store(kernels, std::memory_order_relaxed);
}

}  // namespace slovokrut
#endif  // HWY_ONCE
