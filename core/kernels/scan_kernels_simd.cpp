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

}  // namespace

std::size_t FindBytePairKernel(const std::uint8_t* p, std::size_t n, const BytePair& pair) {
  return FindPair(p, n, pair);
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
  // be read, the characters of a vector up to its first byte that is neither ASCII nor in a
  // character of two bytes, and the last vector's width.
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
        stop = i + static_cast<std::size_t>(other) + 1;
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
  std::size_t (*findUnitPair)(const char16_t*, std::size_t, const UnitPair&);
  std::size_t (*utf8WellFormedPrefix)(const std::uint8_t*, std::size_t);
  std::size_t (*countUtf8Leads)(const std::uint8_t*, std::size_t);
  std::size_t (*countLetterUnits)(const char16_t*, std::size_t, const LetterSet&);
};

#define SLOVOKRUT_SCAN_KERNELS(T, runs)                                   \
  ScanKernels {                                                           \
    HWY_##T, &N_##T::FindBytePairKernel, &N_##T::FindUnitPairKernel,      \
        &N_##T::Utf8WellFormedPrefixKernel, &N_##T::CountUtf8LeadsKernel, \
        &N_##T::CountLetterUnitsKernel                                    \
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
