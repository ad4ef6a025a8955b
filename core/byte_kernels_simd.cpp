// The kernels of core/byte_kernels.h, written once with Highway and compiled here for every
// vector width the build has (foreach_target.h includes this file once per target), with
// the one to run chosen at the first call by what the processor has. Where the build has no
// Highway library to choose with (the 32-bit build, the page), SLOVOKRUT_KERNELS_STATIC
// compiles the one width the compiler's flags allow and calls it directly.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/byte_kernels_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Included once per target: the guard is Highway's own.
#include <hwy/highway.h>

#include <algorithm>
#include <cstring>

#include "core/byte_kernels.h"
#include "core/kernel_targets.h"

HWY_BEFORE_NAMESPACE();
namespace slovokrut {
namespace HWY_NAMESPACE {
#if HWY_TARGET == HWY_SCALAR
// Highway's one-lane target, taken where the compiler has no vector one it trusts (GCC 12
// has none it trusts for the emulated 16-byte vectors): the plain code is that target.
std::size_t FindByteKernel(const std::uint8_t* p, std::size_t n, const ByteSet& set) {
  return plain::FindByte(std::string_view(reinterpret_cast<const char*>(p), n), set);
}

std::size_t FindLetterKernel(const std::uint8_t* p, std::size_t n, const LetterSet& set) {
  return plain::FindLetter(std::string_view(reinterpret_cast<const char*>(p), n), set);
}

void MapBytesKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out, const ByteMap& map) {
  plain::MapBytes(std::string_view(reinterpret_cast<const char*>(in), n),
                  reinterpret_cast<char*>(out), map);
}

std::size_t MapLettersKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                             const LetterMap& map) {
  return plain::MapLetters(std::string_view(reinterpret_cast<const char*>(in), n),
                           reinterpret_cast<char*>(out), map);
}

std::size_t ExpandLettersKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                                const LetterEntries& entries, std::size_t& produced) {
  return plain::ExpandLetters(std::string_view(reinterpret_cast<const char*>(in), n),
                              reinterpret_cast<char*>(out), entries, produced);
}

std::size_t InsertAfterBytesKernel(const std::uint8_t* in, std::size_t n, const ByteSet& matched,
                                   const std::uint8_t* between, std::size_t k, std::uint8_t* out,
                                   std::size_t room, std::size_t& produced) {
  return plain::InsertAfterBytes(std::string_view(reinterpret_cast<const char*>(in), n), matched,
                                 std::string_view(reinterpret_cast<const char*>(between), k),
                                 reinterpret_cast<char*>(out), room, produced);
}

#else
namespace {

namespace hn = hwy::HWY_NAMESPACE;
using D = hn::ScalableTag<std::uint8_t>;
using V = hn::Vec<D>;
using M = hn::Mask<D>;

// Bit h & 7 for a byte's high four bits h, looked up like the sets' tables.
alignas(16) constexpr std::uint8_t kBitOfRow[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                                    1, 2, 4, 8, 16, 32, 64, 128};

// The lanes of `v` whose bytes are in the set with tables `low` and `high`.
HWY_INLINE M InByteSet(D d, V v, V low, V high) {
  const V nibble = hn::And(v, hn::Set(d, 0x0F));
  const V row = hn::IfThenElse(hn::TestBit(v, hn::Set(d, 0x80)), hn::TableLookupBytes(high, nibble),
                               hn::TableLookupBytes(low, nibble));
  const V bit = hn::TableLookupBytes(hn::LoadDup128(d, kBitOfRow), hn::ShiftRight<4>(v));
  return hn::TestBit(row, bit);
}

// Looks every lane of `v`, whose bytes are below 16 * 16, up in the rows of 16 marked in
// `changed`; the other lanes stay as they are.
HWY_INLINE V LookUpRows(D d, V v, const std::array<std::uint8_t, 16>* rows, unsigned changed) {
  const V nibble = hn::And(v, hn::Set(d, 0x0F));
  const V row = hn::ShiftRight<4>(v);
  V r = v;
  for (; changed != 0; changed &= changed - 1) {
    const int k = __builtin_ctz(changed);
    const V looked = hn::TableLookupBytes(hn::LoadDup128(d, rows[k].data()), nibble);
    r = hn::IfThenElse(hn::Eq(row, hn::Set(d, static_cast<std::uint8_t>(k))), looked, r);
  }
  return r;
}

HWY_INLINE M IsLead(D d, V v) { return hn::Eq(hn::And(v, hn::Set(d, 0xFE)), hn::Set(d, 0xD0)); }

HWY_INLINE M IsContinuation(D d, V v) {
  return hn::Eq(hn::And(v, hn::Set(d, 0xC0)), hn::Set(d, 0x80));
}

// The letter index of a lead `lead` and its continuation `cont`.
HWY_INLINE V LetterIndex(D d, V lead, V cont) {
  return hn::Or(hn::ShiftLeft<6>(hn::And(lead, hn::Set(d, 1))), hn::And(cont, hn::Set(d, 0x3F)));
}

// The lanes of the mask as bits, lane 0 lowest.
HWY_INLINE std::uint64_t MaskBits(D d, M m) {
  std::uint8_t bytes[8] = {};
  hn::StoreMaskBits(d, m, bytes);
  std::uint64_t bits = 0;
  std::memcpy(&bits, bytes, sizeof bits);
  return bits;
}

}  // namespace

std::size_t FindByteKernel(const std::uint8_t* p, std::size_t n, const ByteSet& set) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const V low = hn::LoadDup128(d, set.low.data());
  const V high = hn::LoadDup128(d, set.high.data());
  std::size_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    const intptr_t first = hn::FindFirstTrue(d, InByteSet(d, hn::LoadU(d, p + i), low, high));
    if (first >= 0) return i + static_cast<std::size_t>(first);
  }
  for (; i < n; ++i) {
    if (set.Has(p[i])) return i;
  }
  return n;
}

std::size_t FindLetterKernel(const std::uint8_t* p, std::size_t n, const LetterSet& set) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const V bits = hn::LoadDup128(d, set.bits.data());
  const V bitOfRow = hn::LoadDup128(d, kBitOfRow);
  std::size_t i = 0;
  // Each lane's next byte is read too.
  for (; n - i > lanes; i += lanes) {
    const V v = hn::LoadU(d, p + i);
    const V next = hn::LoadU(d, p + i + 1);
    const V index = LetterIndex(d, v, next);
    const V row = hn::TableLookupBytes(bits, hn::And(index, hn::Set(d, 0x0F)));
    const V bit = hn::TableLookupBytes(bitOfRow, hn::ShiftRight<4>(index));
    const M found = hn::And(hn::And(IsLead(d, v), IsContinuation(d, next)), hn::TestBit(row, bit));
    const intptr_t first = hn::FindFirstTrue(d, found);
    if (first >= 0) return i + static_cast<std::size_t>(first);
  }
  for (; i < n; ++i) {
    const int index = LetterIndexAt(p + i, n - i);
    if (index >= 0 && set.Has(static_cast<unsigned>(index))) return i;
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

std::size_t MapLettersKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                             const LetterMap& map) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  std::size_t i = 0;
  for (;;) {
    // A character at a time, for a vector's width or so: at the start, where the byte before
    // a vector cannot be read, and after a vector that held anything else.
    for (const std::size_t stop = std::min(n, i + lanes); i < stop;) {
      if (in[i] < 0x80) {
        out[i] = in[i];
        ++i;
        continue;
      }
      const int index = LetterIndexAt(in + i, n - i);
      if (index < 0) return i;
      const unsigned to = map[static_cast<unsigned>(index)];
      out[i] = static_cast<std::uint8_t>(0xD0 | to >> 6);
      out[i + 1] = static_cast<std::uint8_t>(0x80 | (to & 0x3F));
      i += 2;
    }
    if (i >= n) return n;
    // A vector at a time while it holds ASCII and whole letters only; each lane reads the
    // bytes on both sides of it, the one before being the end of a whole character.
    for (; n - i > lanes;) {
      const V v = hn::LoadU(d, in + i);
      const V next = hn::LoadU(d, in + i + 1);
      const V before = hn::LoadU(d, in + i - 1);
      const M lead = hn::And(IsLead(d, v), IsContinuation(d, next));
      const M cont = hn::And(IsLead(d, before), IsContinuation(d, v));
      const M ascii = hn::Not(hn::TestBit(v, hn::Set(d, 0x80)));
      if (!hn::AllTrue(d, hn::Or(ascii, hn::Or(lead, cont)))) break;
      const V index =
          LetterIndex(d, hn::IfThenElse(lead, v, before), hn::IfThenElse(lead, next, v));
      const V to = LookUpRows(d, index, map.rows.data(), map.changed);
      const V newLead = hn::Or(hn::Set(d, 0xD0), hn::ShiftRight<6>(to));
      const V newCont = hn::Or(hn::Set(d, 0x80), hn::And(to, hn::Set(d, 0x3F)));
      hn::StoreU(hn::IfThenElse(lead, newLead, hn::IfThenElse(cont, newCont, v)), d, out + i);
      // A lead in the last lane is written again with its continuation by the next vector,
      // so that a vector never starts inside a letter.
      i += lanes - ((in[i + lanes - 1] | 1) == 0xD1);
    }
  }
}

std::size_t ExpandLettersKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                                const LetterEntries& entries, std::size_t& produced) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const V bits = hn::LoadDup128(d, entries.changed.bits.data());
  const V bitOfRow = hn::LoadDup128(d, kBitOfRow);
  const auto* pool = reinterpret_cast<const std::uint8_t*>(entries.pool);
  const std::uint32_t* lengths = entries.lengths;
  // Copies are sixteen bytes at a time, past the end of what they copy by up to fifteen.
  constexpr std::size_t kOver = 16;
  std::size_t i = 0;
  std::size_t o = 0;
  const auto copy = [&](std::size_t from, std::size_t count) {
    for (std::size_t c = 0; c < count; c += 16) std::memcpy(out + o + c, in + from + c, 16);
    o += count;
  };
  const auto letter = [&](std::size_t at) {
    const unsigned index = (in[at] & 1u) << 6 | (in[at + 1] & 0x3Fu);
    std::memcpy(out + o, pool + 16 * index, 16);
    o += lengths[index];
  };
  for (;;) {
    // A character at a time, as in MapLettersKernel.
    for (const std::size_t stop = std::min(n, i + lanes); i < stop;) {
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
      const V v = hn::LoadU(d, in + i);
      const V next = hn::LoadU(d, in + i + 1);
      const V before = hn::LoadU(d, in + i - 1);
      const M lead = hn::And(IsLead(d, v), IsContinuation(d, next));
      const M cont = hn::And(IsLead(d, before), IsContinuation(d, v));
      const M ascii = hn::Not(hn::TestBit(v, hn::Set(d, 0x80)));
      if (!hn::AllTrue(d, hn::Or(ascii, hn::Or(lead, cont)))) break;
      const V index = LetterIndex(d, v, next);
      const V row = hn::TableLookupBytes(bits, hn::And(index, hn::Set(d, 0x0F)));
      const V bit = hn::TableLookupBytes(bitOfRow, hn::ShiftRight<4>(index));
      std::uint64_t changed = MaskBits(d, hn::And(lead, hn::TestBit(row, bit)));
      // A lead in the last lane waits for the next vector with its continuation.
      const std::size_t take = lanes - ((in[i + lanes - 1] | 1) == 0xD1);
      if (take < 64) changed &= (std::uint64_t{1} << take) - 1;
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
  }
  produced = o;
  return n;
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
  const auto copy = [&](std::size_t from, std::size_t count) {
    for (std::size_t c = 0; c < count; c += 16) std::memcpy(out + o + c, in + from + c, 16);
    o += count;
  };
  while (n - i >= lanes + kOver && room - o >= most) {
    const V v = hn::LoadU(d, in + i);
    std::uint64_t bits = MaskBits(d, InByteSet(d, v, low, high));
    if (bits == 0) {
      hn::StoreU(v, d, out + o);
      i += lanes;
      o += lanes;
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

const char* KernelTargetNameKernel() { return hwy::TargetName(HWY_TARGET); }

}  // namespace HWY_NAMESPACE
}  // namespace slovokrut
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace slovokrut {

#if defined(SLOVOKRUT_KERNELS_STATIC)
#define SLOVOKRUT_KERNEL(name) HWY_STATIC_DISPATCH(name##Kernel)
#else
HWY_EXPORT(FindByteKernel);
HWY_EXPORT(FindLetterKernel);
HWY_EXPORT(MapBytesKernel);
HWY_EXPORT(MapLettersKernel);
HWY_EXPORT(ExpandLettersKernel);
HWY_EXPORT(InsertAfterBytesKernel);
HWY_EXPORT(KernelTargetNameKernel);
#define SLOVOKRUT_KERNEL(name) HWY_DYNAMIC_DISPATCH(name##Kernel)
#endif

namespace {
const std::uint8_t* Bytes(const char* p) { return reinterpret_cast<const std::uint8_t*>(p); }
std::uint8_t* Bytes(char* p) { return reinterpret_cast<std::uint8_t*>(p); }
}  // namespace

std::size_t FindByte(std::string_view text, const ByteSet& set) {
  return SLOVOKRUT_KERNEL(FindByte)(Bytes(text.data()), text.size(), set);
}

std::size_t FindLetter(std::string_view text, const LetterSet& set) {
  return SLOVOKRUT_KERNEL(FindLetter)(Bytes(text.data()), text.size(), set);
}

void MapBytes(std::string_view in, char* out, const ByteMap& map) {
  SLOVOKRUT_KERNEL(MapBytes)(Bytes(in.data()), in.size(), Bytes(out), map);
}

std::size_t MapLetters(std::string_view in, char* out, const LetterMap& map) {
  return SLOVOKRUT_KERNEL(MapLetters)(Bytes(in.data()), in.size(), Bytes(out), map);
}

std::size_t ExpandLetters(std::string_view in, char* out, const LetterEntries& entries,
                          std::size_t& produced) {
  return SLOVOKRUT_KERNEL(ExpandLetters)(Bytes(in.data()), in.size(), Bytes(out), entries,
                                         produced);
}

std::size_t InsertAfterBytes(std::string_view in, const ByteSet& matched, std::string_view between,
                             char* out, std::size_t room, std::size_t& produced) {
  return SLOVOKRUT_KERNEL(InsertAfterBytes)(Bytes(in.data()), in.size(), matched,
                                            Bytes(between.data()), between.size(), Bytes(out), room,
                                            produced);
}

std::string CurrentKernelTarget() { return SLOVOKRUT_KERNEL(KernelTargetName)(); }

std::vector<KernelTarget> KernelTargets() {
  std::vector<KernelTarget> targets;
#if defined(SLOVOKRUT_KERNELS_STATIC)
  targets.push_back({HWY_STATIC_TARGET, hwy::TargetName(HWY_STATIC_TARGET)});
#else
  hwy::SetSupportedTargetsForTest(0);
  for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
    targets.push_back({target, hwy::TargetName(target)});
  }
#endif
  return targets;
}

void ForceKernelTarget(std::int64_t target) {
#if defined(SLOVOKRUT_KERNELS_STATIC)
  static_cast<void>(target);
#else
  hwy::SetSupportedTargetsForTest(target);
#endif
}

}  // namespace slovokrut
#endif  // HWY_ONCE
