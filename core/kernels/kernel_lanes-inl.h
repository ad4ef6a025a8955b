// The lane tests the vector kernels share, for each target (included by each kernel file once per
// target, after foreach_target.h: the guard below is toggled as Highway's own are).

#if defined(SLOVOKRUT_KERNEL_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef SLOVOKRUT_KERNEL_LANES_INL_H_
#undef SLOVOKRUT_KERNEL_LANES_INL_H_
#else
#define SLOVOKRUT_KERNEL_LANES_INL_H_
#endif

#include <hwy/highway.h>

#include <array>
#include <cstdint>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace slovokrut {
namespace HWY_NAMESPACE {
#if HWY_TARGET != HWY_SCALAR

namespace hn = hwy::HWY_NAMESPACE;
using D = hn::ScalableTag<std::uint8_t>;
using V = hn::Vec<D>;
using M = hn::Mask<D>;

// Bit h & 7 for a byte's high four bits h, looked up like the sets' tables.
alignas(16) inline constexpr std::uint8_t kBitOfRow[16] = {1, 2, 4, 8, 16, 32, 64, 128,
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

// The lanes of the vector at `p` that are a letter's lead or its continuation, and the first
// that is neither they nor ASCII, -1 for none. The bytes before and after the vector are read.
struct LetterLanes {
  V v, next, before;
  M lead, cont;
  intptr_t other;
};

HWY_INLINE LetterLanes ReadLetterLanes(D d, const std::uint8_t* p) {
  LetterLanes l{hn::LoadU(d, p), hn::LoadU(d, p + 1), hn::LoadU(d, p - 1), {}, {}, -1};
  l.lead = hn::And(IsLead(d, l.v), IsContinuation(d, l.next));
  l.cont = hn::And(IsLead(d, l.before), IsContinuation(d, l.v));
  const M ascii = hn::Not(hn::TestBit(l.v, hn::Set(d, 0x80)));
  l.other = hn::FindFirstTrue(d, hn::Not(hn::Or(ascii, hn::Or(l.lead, l.cont))));
  return l;
}

// The lanes whose letter index is in the set with the table `bits`.
HWY_INLINE M InLetterSet(D d, V index, V bits) {
  const V row = hn::TableLookupBytes(bits, hn::And(index, hn::Set(d, 0x0F)));
  const V bit = hn::TableLookupBytes(hn::LoadDup128(d, kBitOfRow), hn::ShiftRight<4>(index));
  return hn::TestBit(row, bit);
}

// The lanes of the mask as bits, lane 0 lowest.
template <class DAny>
HWY_INLINE std::uint64_t MaskBits(DAny d, hn::Mask<DAny> m) {
  std::uint8_t bytes[8] = {};
  hn::StoreMaskBits(d, m, bytes);
  std::uint64_t bits = 0;
  std::memcpy(&bits, bytes, sizeof bits);
  return bits;
}

#endif  // HWY_TARGET != HWY_SCALAR
}  // namespace HWY_NAMESPACE
}  // namespace slovokrut
HWY_AFTER_NAMESPACE();

#endif  // SLOVOKRUT_KERNEL_LANES_INL_H_
