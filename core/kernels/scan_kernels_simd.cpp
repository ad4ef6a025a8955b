// The kernels of core/kernels/scan_kernels.h, compiled for every target the build has, as
// those of byte_kernels_simd.cpp are, and run on the target those run.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/kernels/scan_kernels_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Included once per target: the guard is Highway's own.
#include <hwy/highway.h>

#include <iterator>

#include "core/kernels/kernel_lanes-inl.h"
#include "core/kernels/kernel_target_list.h"
#include "core/kernels/kernel_targets.h"
#include "core/kernels/scan_kernels.h"
#include "core/text/utf8.h"

HWY_BEFORE_NAMESPACE();
namespace slovokrut {
namespace HWY_NAMESPACE {

#if HWY_TARGET == HWY_SCALAR
// Highway's one-lane target is the plain code, as in byte_kernels_simd.cpp.
std::size_t FindBytePairKernel(const std::uint8_t* p, std::size_t n, const BytePair& pair) {
  return plain::FindBytePair(std::string_view(reinterpret_cast<const char*>(p), n), pair);
}

std::size_t FindBytePairsKernel(const std::uint8_t* p, std::size_t n, const BytePair& pair,
                                std::size_t* places, std::size_t room, std::size_t& next) {
  return plain::FindBytePairs(std::string_view(reinterpret_cast<const char*>(p), n), pair, places,
                              room, next);
}

std::size_t FindUnitPairKernel(const char16_t* p, std::size_t n, const UnitPair& pair) {
  return plain::FindUnitPair(std::u16string_view(p, n), pair);
}

std::size_t Utf8WellFormedPrefixKernel(const std::uint8_t* p, std::size_t n) {
  return plain::Utf8WellFormedPrefix(std::string_view(reinterpret_cast<const char*>(p), n));
}

std::size_t CountUtf8LeadsKernel(const std::uint8_t* p, std::size_t n) {
  return plain::CountUtf8Leads(std::string_view(reinterpret_cast<const char*>(p), n));
}

std::size_t CountLetterUnitsKernel(const char16_t* p, std::size_t n, const LetterSet& set) {
  return plain::CountLetterUnits(std::u16string_view(p, n), set);
}

#else
namespace {

// The first of the places [i, places) whose pair holds, a vector of `d`'s width at a time,
// the last vector moved back to end at the last place (those it looks at again hold no pair);
// `places` when there is none. There are at least as many places as lanes.
template <class D, typename Unit>
HWY_INLINE std::size_t FindPairIn(D d, const hn::TFromD<D>* p, std::size_t i, std::size_t places,
                                  const PairOf<Unit>& pair) {
  using T = hn::TFromD<D>;
  const std::size_t lanes = hn::Lanes(d);
  const auto a0 = hn::Set(d, static_cast<T>(pair.first[0]));
  const auto a1 = hn::Set(d, static_cast<T>(pair.first[1]));
  const auto b0 = hn::Set(d, static_cast<T>(pair.second[0]));
  const auto b1 = hn::Set(d, static_cast<T>(pair.second[1]));
  for (;;) {
    if (places - i < lanes) i = places - lanes;
    const auto x = hn::LoadU(d, p + i + pair.firstAt);
    const auto y = hn::LoadU(d, p + i + pair.secondAt);
    const auto held =
        hn::And(hn::Or(hn::Eq(x, a0), hn::Eq(x, a1)), hn::Or(hn::Eq(y, b0), hn::Eq(y, b1)));
    const intptr_t found = FirstTrue(d, held);
    if (found >= 0) return i + static_cast<std::size_t>(found);
    i += lanes;
    if (i >= places) return places;
  }
}

// The first place of the n units at `p` where `pair` holds and its span fits, or n.
template <typename T, typename Unit>
HWY_INLINE std::size_t FindPair(const T* p, std::size_t n, const PairOf<Unit>& pair) {
  if (n < pair.span) return n;
  // Every unit a vector of places looks at is in the text: the last place's pair lies within
  // its span.
  const std::size_t places = n - pair.span + 1;
  const hn::ScalableTag<T> d;
  std::size_t found = places;
  if (places >= hn::Lanes(d)) {
    found = FindPairIn(d, p, 0, places, pair);
  } else if (const hn::CappedTag<T, 16 / sizeof(T)> d16; places >= hn::Lanes(d16)) {
    // The short texts a replacement searches again, a line at a time.
    found = FindPairIn(d16, p, 0, places, pair);
  } else {
    const auto* units = reinterpret_cast<const Unit*>(p);
    for (found = 0; found < places && !pair.At(units + found); ++found) {
    }
  }
  return found < places ? found : n;
}

// FindBytePairs over the places [0, count) of `p`, a vector of `d`'s width at a time, the last
// vector moved back to end at the last place and the places it looks at again left out; at
// least as many places as lanes.
template <class DAny>
HWY_INLINE std::size_t FindPairsIn(DAny d, const std::uint8_t* p, std::size_t n, std::size_t count,
                                   const BytePair& pair, std::size_t* places, std::size_t room,
                                   std::size_t& next) {
  const std::size_t lanes = hn::Lanes(d);
  // Held apart from `pair`, which the places written could otherwise overwrite as far as the
  // compiler knows.
  const auto a0 = hn::Set(d, pair.first[0]);
  const auto a1 = hn::Set(d, pair.first[1]);
  const auto b0 = hn::Set(d, pair.second[0]);
  const auto b1 = hn::Set(d, pair.second[1]);
  const std::uint8_t* const x = p + pair.firstAt;
  const std::uint8_t* const y = p + pair.secondAt;
  const auto bitsAt = [&](std::size_t i) {
    const auto vx = hn::LoadU(d, x + i);
    const auto vy = hn::LoadU(d, y + i);
    return MaskBits(
        d, hn::And(hn::Or(hn::Eq(vx, a0), hn::Eq(vx, a1)), hn::Or(hn::Eq(vy, b0), hn::Eq(vy, b1))));
  };
  std::size_t written = 0;
  // Gives the places of `bits`, lane 0 at place `i`; false once `room` are given. With room
  // for all 64 the first eight are written whatever their number, those past it to be
  // overwritten, so that the loop's end is no branch on it unless there are more.
  const auto give = [&](std::size_t i, std::uint64_t bits) {
    if (room - written >= 64) {
      const std::size_t found = static_cast<std::size_t>(hwy::PopCount(bits));
      std::size_t* const to = places + written;
      for (std::size_t k = 0; k < 8; ++k) {
        // The top bit keeps the count of zeros defined once the bits run out.
        to[k] = i + hwy::Num0BitsBelowLS1Bit_Nonzero64(bits | std::uint64_t{1} << 63);
        bits &= bits - 1;
      }
      for (std::size_t k = 8; k < found; ++k) {
        to[k] = i + hwy::Num0BitsBelowLS1Bit_Nonzero64(bits);
        bits &= bits - 1;
      }
      written += found;
      if (written < room) return true;
      next = places[written - 1] + 1;
      return false;
    }
    for (; bits != 0; bits &= bits - 1) {
      const std::size_t at = i + hwy::Num0BitsBelowLS1Bit_Nonzero64(bits);
      places[written++] = at;
      if (written == room) {
        next = at + 1;
        return false;
      }
    }
    return true;
  };
  std::size_t i = 0;
  // Sixty-four places at a time, the bits of narrower vectors put together, so that a text
  // where the pair holds in most vectors takes one branch on them and one loop over them for
  // every 64 bytes.
  constexpr std::size_t kGroup = 64;
  if (lanes <= kGroup) {
    for (; count - i >= kGroup; i += kGroup) {
      std::uint64_t bits = 0;
      for (std::size_t k = 0; k < kGroup; k += lanes) bits |= bitsAt(i + k) << k;
      if (bits != 0 && !give(i, bits)) return written;
    }
  }
  for (; i < count; i += lanes) {
    std::uint64_t bits = 0;
    if (count - i >= lanes) {
      bits = bitsAt(i);
    } else {
      const std::size_t back = lanes - (count - i);
      i -= back;
      bits = bitsAt(i) >> back << back;
    }
    if (!give(i, bits)) return written;
  }
  next = n;
  return written;
}

}  // namespace

std::size_t FindBytePairKernel(const std::uint8_t* p, std::size_t n, const BytePair& pair) {
  return FindPair(p, n, pair);
}

std::size_t FindBytePairsKernel(const std::uint8_t* p, std::size_t n, const BytePair& pair,
                                std::size_t* places, std::size_t room, std::size_t& next) {
  const std::size_t count = n >= pair.span && room > 0 ? n - pair.span + 1 : 0;
  const hn::ScalableTag<std::uint8_t> d;
  if (count >= hn::Lanes(d)) return FindPairsIn(d, p, n, count, pair, places, room, next);
  if (const hn::CappedTag<std::uint8_t, 16> d16; count >= hn::Lanes(d16)) {
    return FindPairsIn(d16, p, n, count, pair, places, room, next);
  }
  return plain::FindBytePairs(std::string_view(reinterpret_cast<const char*>(p), n), pair, places,
                              room, next);
}

std::size_t FindUnitPairKernel(const char16_t* p, std::size_t n, const UnitPair& pair) {
  return FindPair(reinterpret_cast<const std::uint16_t*>(p), n, pair);
}

std::size_t Utf8WellFormedPrefixKernel(const std::uint8_t* p, std::size_t n) {
  const hn::ScalableTag<std::uint8_t> d;
  using V = hn::Vec<decltype(d)>;
  const std::size_t lanes = hn::Lanes(d);
  const auto isContinuation = [&](V v) {
    return hn::Eq(hn::And(v, hn::Set(d, 0xC0)), hn::Set(d, 0x80));
  };
  // The lead of a character of two bytes, C2 .. DF: C0 and C1 could only begin overlong ones.
  const auto isLeadOfTwo = [&](V v) {
    return hn::AndNot(hn::Eq(hn::And(v, hn::Set(d, 0xFE)), hn::Set(d, 0xC0)),
                      hn::Eq(hn::And(v, hn::Set(d, 0xE0)), hn::Set(d, 0xC0)));
  };
  std::size_t i = 0;
  // A character at a time up to `stop`: the first one, where the byte before a vector cannot
  // be read, a vector's first character that is neither ASCII nor of two bytes, and the last
  // vector's width.
  std::size_t stop = std::min<std::size_t>(n, 1);
  for (;;) {
    while (i < stop) {
      char32_t c = 0;
      const std::size_t length =
          p[i] < 0x80 ? 1
                      : DecodeUtf8Sequence(
                            std::string_view(reinterpret_cast<const char*>(p + i), n - i), c);
      if (length == 0) return i;
      i += length;
    }
    if (i >= n) return n;
    // A vector at a time, starting at a character's start, while it holds ASCII and whole
    // characters of two bytes; each lane reads the bytes on both sides of it.
    for (; n - i > lanes;) {
      const V v = hn::LoadU(d, p + i);
      const auto high = hn::TestBit(v, hn::Set(d, 0x80));
      if (NoneTrue(d, high)) {
        i += lanes;
        continue;
      }
      const V next = hn::LoadU(d, p + i + 1);
      const V before = hn::LoadU(d, p + i - 1);
      const auto inTwo = hn::Or(hn::And(isLeadOfTwo(v), isContinuation(next)),
                                hn::And(isContinuation(v), isLeadOfTwo(before)));
      const intptr_t other = FirstTrue(d, hn::AndNot(inTwo, high));
      if (other >= 0) {
        // The lanes before it are whole characters (a lead of two is never a continuation,
        // so no lane is claimed twice), and it starts one: that one is read a byte at a time.
        i += static_cast<std::size_t>(other);
        stop = i + 1;
        break;
      }
      // A lead in the last lane is read again with its continuation by the next vector.
      const std::uint8_t last = p[i + lanes - 1];
      i += lanes - (last >= 0xC2 && last <= 0xDF);
    }
    if (n - i <= lanes) stop = n;
  }
}

std::size_t CountUtf8LeadsKernel(const std::uint8_t* p, std::size_t n) {
  const hn::ScalableTag<std::uint8_t> d;
  const std::size_t lanes = hn::Lanes(d);
  std::size_t count = 0;
  std::size_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    const auto v = hn::LoadU(d, p + i);
    count += TrueCount(d, hn::Ne(hn::And(v, hn::Set(d, 0xC0)), hn::Set(d, 0x80)));
  }
  for (; i < n; ++i) count += !IsUtf8Continuation(p[i]);
  return count;
}

std::size_t CountLetterUnitsKernel(const char16_t* p, std::size_t n, const LetterSet& set) {
  const D16 d16;
  const D d;
  const std::size_t lanes = hn::Lanes(d16);
  const V bits = hn::LoadDup128(d, set.bits.data());
  const auto* units = reinterpret_cast<const std::uint16_t*>(p);
  std::size_t count = 0;
  std::size_t i = 0;
  for (; n - i >= lanes; i += lanes) {
    count += TrueCount(d16, InLetterSetUnits(d16, UnitIndex(d16, hn::LoadU(d16, units + i)), bits));
  }
  return count + plain::CountLetterUnits(std::u16string_view(p + i, n - i), set);
}

#endif  // HWY_TARGET == HWY_SCALAR

}  // namespace HWY_NAMESPACE
}  // namespace slovokrut
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace slovokrut {
namespace {

struct ScanKernels {
  std::int64_t target;
  std::size_t (*findBytePair)(const std::uint8_t*, std::size_t, const BytePair&);
  std::size_t (*findBytePairs)(const std::uint8_t*, std::size_t, const BytePair&, std::size_t*,
                               std::size_t, std::size_t&);
  std::size_t (*findUnitPair)(const char16_t*, std::size_t, const UnitPair&);
  std::size_t (*utf8WellFormedPrefix)(const std::uint8_t*, std::size_t);
  std::size_t (*countUtf8Leads)(const std::uint8_t*, std::size_t);
  std::size_t (*countLetterUnits)(const char16_t*, std::size_t, const LetterSet&);
};

#define SLOVOKRUT_SCAN_KERNELS(T, runs)                                                           \
  ScanKernels {                                                                                   \
    HWY_##T, &N_##T::FindBytePairKernel, &N_##T::FindBytePairsKernel, &N_##T::FindUnitPairKernel, \
        &N_##T::Utf8WellFormedPrefixKernel, &N_##T::CountUtf8LeadsKernel,                         \
        &N_##T::CountLetterUnitsKernel                                                            \
  }

// Every target this build compiles; the last one runs anywhere.
constexpr ScanKernels kAll[] = {SLOVOKRUT_EACH_KERNEL_TARGET(SLOVOKRUT_SCAN_KERNELS)};

const ScanKernels& Chosen() { return KernelsOfCurrentTarget(kAll); }

const std::uint8_t* Bytes(std::string_view text) {
  return reinterpret_cast<const std::uint8_t*>(text.data());
}

}  // namespace

std::size_t FindBytePair(std::string_view text, const BytePair& pair) {
  return Chosen().findBytePair(Bytes(text), text.size(), pair);
}

std::size_t FindBytePairs(std::string_view text, const BytePair& pair, std::size_t* places,
                          std::size_t room, std::size_t& next) {
  return Chosen().findBytePairs(Bytes(text), text.size(), pair, places, room, next);
}

std::size_t FindUnitPair(std::u16string_view text, const UnitPair& pair) {
  return Chosen().findUnitPair(text.data(), text.size(), pair);
}

std::size_t Utf8WellFormedPrefix(std::string_view text) {
  return Chosen().utf8WellFormedPrefix(Bytes(text), text.size());
}

std::size_t CountUtf8Leads(std::string_view text) {
  return Chosen().countUtf8Leads(Bytes(text), text.size());
}

std::size_t CountLetterUnits(std::u16string_view text, const LetterSet& set) {
  return Chosen().countLetterUnits(text.data(), text.size(), set);
}

}  // namespace slovokrut
#endif  // HWY_ONCE
