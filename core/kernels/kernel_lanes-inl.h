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
#include <cstddef>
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

// Highway 1.0.3 leaves two things of WebAssembly SIMD unused: its TableLookupBytes goes a
// lane at a time through memory rather than by i8x16.swizzle (which an engine got wrong until
// 2021), and its masks become bits by a multiplication rather than by i8x16.bitmask. Each took
// most of a kernel's time there, so on that target the kernels use the instructions
// themselves; on every other target these are Highway's own operations.

// The bytes of `table` at `indexes`, each below 16.
template <class VAny>
HWY_INLINE VAny LookUpBytes(VAny table, VAny indexes) {
#if HWY_TARGET == HWY_WASM
  return VAny{wasm_i8x16_swizzle(table.raw, indexes.raw)};
#else
  return hn::TableLookupBytes(table, indexes);
#endif
}

// The lanes of the mask as bits, lane 0 lowest.
template <class DAny>
HWY_INLINE std::uint64_t MaskBits(DAny d, hn::Mask<DAny> m) {
#if HWY_TARGET == HWY_WASM
  if constexpr (hn::MaxLanes(d) * sizeof(hn::TFromD<DAny>) == 16 && sizeof(hn::TFromD<DAny>) <= 2) {
    return sizeof(hn::TFromD<DAny>) == 1 ? wasm_i8x16_bitmask(m.raw) : wasm_i16x8_bitmask(m.raw);
  }
#endif
  std::uint8_t bytes[8] = {};
  hn::StoreMaskBits(d, m, bytes);
  std::uint64_t bits = 0;
  std::memcpy(&bits, bytes, sizeof bits);
  return bits;
}

// The first lane of the mask that is true, -1 for none.
template <class DAny>
HWY_INLINE intptr_t FirstTrue(DAny d, hn::Mask<DAny> m) {
#if HWY_TARGET == HWY_WASM
  const std::uint64_t bits = MaskBits(d, m);
  return bits == 0 ? -1 : static_cast<intptr_t>(__builtin_ctzll(bits));
#else
  return hn::FindFirstTrue(d, m);
#endif
}

// Whether no lane of the mask is true.
template <class DAny>
HWY_INLINE bool NoneTrue(DAny d, hn::Mask<DAny> m) {
#if HWY_TARGET == HWY_WASM
  (void)d;
  return !wasm_v128_any_true(m.raw);
#else
  return hn::AllFalse(d, m);
#endif
}

// How many lanes of the mask are true.
template <class DAny>
HWY_INLINE std::size_t TrueCount(DAny d, hn::Mask<DAny> m) {
#if HWY_TARGET == HWY_WASM
  return static_cast<std::size_t>(hwy::PopCount(MaskBits(d, m)));
#else
  return hn::CountTrue(d, m);
#endif
}

// Bit h & 7 for a byte's high four bits h, looked up like the sets' tables.
alignas(16) inline constexpr std::uint8_t kBitOfRow[16] = {1, 2, 4, 8, 16, 32, 64, 128,
                                                           1, 2, 4, 8, 16, 32, 64, 128};

// The lanes of `v` whose bytes are in the set with tables `low` and `high`.
HWY_INLINE M InByteSet(D d, V v, V low, V high) {
  const V nibble = hn::And(v, hn::Set(d, 0x0F));
  const V row = hn::IfThenElse(hn::TestBit(v, hn::Set(d, 0x80)), LookUpBytes(high, nibble),
                               LookUpBytes(low, nibble));
  const V bit = LookUpBytes(hn::LoadDup128(d, kBitOfRow), hn::ShiftRight<4>(v));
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
    const V looked = LookUpBytes(hn::LoadDup128(d, rows[k].data()), nibble);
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
  l.other = FirstTrue(d, hn::Not(hn::Or(ascii, hn::Or(l.lead, l.cont))));
  return l;
}

// The lanes whose letter index is in the set with the table `bits`.
HWY_INLINE M InLetterSet(D d, V index, V bits) {
  const V row = LookUpBytes(bits, hn::And(index, hn::Set(d, 0x0F)));
  const V bit = LookUpBytes(hn::LoadDup128(d, kBitOfRow), hn::ShiftRight<4>(index));
  return hn::TestBit(row, bit);
}

using D16 = hn::ScalableTag<std::uint16_t>;
using V16 = hn::Vec<D16>;

// The letter index of each UTF-16 unit, and whether it is a letter.
HWY_INLINE V16 UnitIndex(D16 d16, V16 v) { return hn::Sub(v, hn::Set(d16, 0x400)); }
HWY_INLINE hn::Mask<D16> IsLetterUnit(D16 d16, V16 index) {
  return hn::Eq(hn::And(index, hn::Set(d16, 0xFF80)), hn::Zero(d16));
}

// The units, by their letter index, that are letters in the set with the table `bits`: each
// unit's low byte is looked up, its high byte, 0 in a letter, dropped after.
HWY_INLINE hn::Mask<D16> InLetterSetUnits(D16 d16, V16 index, V bits) {
  const D d;
  const V index8 = hn::BitCast(d, index);
  const V16 inSet = hn::And(hn::BitCast(d16, hn::VecFromMask(d, InLetterSet(d, index8, bits))),
                            hn::Set(d16, 0x00FF));
  return hn::And(IsLetterUnit(d16, index), hn::Ne(inSet, hn::Zero(d16)));
}

#endif  // HWY_TARGET != HWY_SCALAR
}  // namespace HWY_NAMESPACE
}  // namespace slovokrut
HWY_AFTER_NAMESPACE();

#endif  // SLOVOKRUT_KERNEL_LANES_INL_H_
