// The kernels of core/kernels/insertion_kernels.h for every target the build has, as
// core/kernels/byte_kernels_simd.cpp builds its own, and run on the target that file chose.
//
// The input is taken 64 bytes a step at a character's start: the bytes that start a matched
// letter are found at once, and each is checked for the rest of its group by comparing the
// vectors one to k + 3 bytes on. Where no two groups of the step overlap, the runs between
// them are copied straight to their places; otherwise which letters start a group is read from
// the left, a group hiding the letters within it. The first matched letter without its group
// ends the kernel there.

#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "core/kernels/insertion_kernels_simd.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
// Included once per target: the guard is Highway's own.
#include <hwy/highway.h>

#include <cstdint>
#include <cstring>
#include <iterator>

#include "core/kernels/insertion_kernels.h"
#include "core/kernels/kernel_lanes-inl.h"
#include "core/kernels/kernel_target_list.h"
#include "core/kernels/kernel_targets.h"

HWY_BEFORE_NAMESPACE();
namespace slovokrut {
namespace HWY_NAMESPACE {

#if HWY_TARGET == HWY_SCALAR
std::size_t UndoLetterInsertionsKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                                       const LetterSet& matched, const std::uint8_t* between,
                                       std::size_t k, std::size_t& produced) {
  return plain::UndoLetterInsertions(
      std::string_view(reinterpret_cast<const char*>(in), n), reinterpret_cast<char*>(out), matched,
      std::string_view(reinterpret_cast<const char*>(between), k), produced);
}

std::size_t UndoByteInsertionsKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                                     const ByteSet& matched, const std::uint8_t* between,
                                     std::size_t k, std::size_t& produced) {
  return plain::UndoByteInsertions(
      std::string_view(reinterpret_cast<const char*>(in), n), reinterpret_cast<char*>(out), matched,
      std::string_view(reinterpret_cast<const char*>(between), k), produced);
}

#else
namespace {

// The lowest `count` bits.
HWY_INLINE std::uint64_t LowBits(std::size_t count) {
  return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// Copies are 32 bytes at a time, past the end of what they copy by up to 31.
constexpr std::size_t kOver = 32;

HWY_INLINE void CopyRun(const std::uint8_t* from, std::size_t count, std::uint8_t* to) {
  // Most runs between two groups are shorter than 32 bytes.
  std::memcpy(to, from, 32);
  if (HWY_UNLIKELY(count > 32)) {
    for (std::size_t c = 32; c < count; c += 32) std::memcpy(to + c, from + c, 32);
  }
}

// Most steps: no two of their groups overlap and every matched letter starts one or lies
// within one, so the groups are the letters that have one, with no reading from the left:
// each run before a group is written where it goes, its place not waiting for the copy
// before it. Writes the kept bytes of the step at `p` to `out` from `o`, as `TakeGroups`
// below, and returns the bytes of the input done, or 0 where the step is not such a one.
HWY_INLINE std::size_t TakeApartGroups(const std::uint8_t* p, std::uint64_t starts,
                                       std::uint64_t whole, std::size_t take, std::size_t lead,
                                       std::size_t group, std::uint8_t* out, std::size_t& o) {
  std::uint64_t firsts = starts & whole;
  // The sum of a span of `group` bits at each letter that has its group is their union where
  // no two spans overlap, and every other matched letter must lie in one. Where spans overlap,
  // the sum leaves out the lowest letter that starts a span within another (two spans meet
  // there with no carry from below), so the test fails then too.
  const std::uint64_t spans = (firsts << group) - firsts;
  if ((starts & ~spans) != 0) return 0;
  const std::size_t dropped = group - lead;
  std::size_t to = o;    // where the step's byte `from` goes, less `from` (modulo size_t)
  std::size_t from = 0;  // the end of the last group
  for (; firsts != 0; firsts &= firsts - 1) {
    const auto j = static_cast<std::size_t>(__builtin_ctzll(firsts));
    CopyRun(p + from, j + lead - from, out + (to + from));
    to -= dropped;
    from = j + group;
  }
  std::size_t end = from;
  if (from < take) {
    CopyRun(p + from, take - from, out + (to + from));
    end = take;
  }
  o = to + end;
  return end;
}

// Writes the bytes of the step at `p` that no group drops to `out`, stepping `o` past
// them, and returns how many bytes of the input are done. The lanes in `starts` start a
// matched letter of `lead` bytes, those in `whole` one followed by the rest of its group of
// `group` bytes; those in `other` are neither ASCII nor a letter's. Groups are read from the
// left, each hiding what lies within it, up to `take`, the end of the step's last whole
// character, or the first letter without its group or other byte outside a group (then
// `stopped`); a group may run on past the step.
HWY_INLINE std::size_t TakeGroups(const std::uint8_t* p, std::uint64_t starts, std::uint64_t whole,
                                  std::uint64_t other, std::size_t take, std::size_t lead,
                                  std::size_t group, std::uint8_t* out, std::size_t& o,
                                  bool& stopped) {
  std::size_t from = 0;  // the first byte neither written nor dropped
  starts &= LowBits(take);
  if (other == 0 && group < 64) {
    const std::size_t done = TakeApartGroups(p, starts, whole, take, lead, group, out, o);
    if (done != 0) return done;
  }
  while (starts != 0) {
    const auto j = static_cast<std::size_t>(__builtin_ctzll(starts));
    const std::uint64_t before = other & LowBits(j) & ~LowBits(from);
    if (before != 0 || (whole >> j & 1) == 0) {
      take = before != 0 ? static_cast<std::size_t>(__builtin_ctzll(before)) : j;
      stopped = true;
      break;
    }
    CopyRun(p + from, j + lead - from, out + o);
    o += j + lead - from;
    from = j + group;
    if (from >= take) return from;
    starts &= ~std::uint64_t{0} << from;
  }
  const std::uint64_t rest = other & LowBits(take) & ~LowBits(from);
  if (rest != 0) {
    take = static_cast<std::size_t>(__builtin_ctzll(rest));
    stopped = true;
  }
  CopyRun(p + from, take - from, out + o);
  o += take - from;
  return take;
}

// The input is taken 64 bytes at a time, one vector or several narrower ones, so that the
// groups of a step are read from one mask of 64 bits whatever the vector's width.
constexpr std::size_t kStep = 64;

// The vectors of a step.
HWY_INLINE constexpr std::size_t VectorsInStep(D d) { return kStep / hn::MaxLanes(d); }

// What a step of the input holds for the undoing: the bytes that start a matched letter,
// those that are neither ASCII nor a letter's, and the end of its last whole character.
struct StepLetters {
  std::uint64_t starts;
  std::uint64_t other;
  std::size_t take;
};

// UTF-8: a letter is a lead and its continuation.
struct Utf8Letters {
  static constexpr std::size_t kLead = 2;
  V bits;  // the matched letters' set

  StepLetters Read(D d, const std::uint8_t* p) const {
    std::uint64_t high = 0;
    std::uint64_t leads = 0;
    std::uint64_t starts = 0;
    for (std::size_t s = 0; s < VectorsInStep(d); ++s) {
      const std::uint8_t* q = p + s * hn::MaxLanes(d);
      const V v = hn::LoadU(d, q);
      const std::uint64_t h = MaskBits(d, hn::TestBit(v, hn::Set(d, 0x80)));
      if (h == 0) continue;
      const V next = hn::LoadU(d, q + 1);
      const M lead = hn::And(IsLead(d, v), IsContinuation(d, next));
      const std::size_t at = s * hn::MaxLanes(d);
      high |= h << at;
      leads |= MaskBits(d, lead) << at;
      starts |= MaskBits(d, hn::And(lead, InLetterSet(d, LetterIndex(d, v, next), bits))) << at;
    }
    // A lead in the last byte is the next step's, with its continuation.
    return {starts, high & ~(leads | leads << 1), kStep - static_cast<std::size_t>(leads >> 63)};
  }
  // The lanes whose letter comes again `k` bytes after it.
  M Again(D d, V v, const std::uint8_t* p, std::size_t k) const {
    return hn::And(hn::Eq(hn::LoadU(d, p + 2 + k), v),
                   hn::Eq(hn::LoadU(d, p + 3 + k), hn::LoadU(d, p + 1)));
  }
};

// Code page 1251: a letter is a byte.
struct Cp1251Letters {
  static constexpr std::size_t kLead = 1;
  V low, high;  // the matched bytes' set

  StepLetters Read(D d, const std::uint8_t* p) const {
    std::uint64_t starts = 0;
    for (std::size_t s = 0; s < VectorsInStep(d); ++s) {
      const std::size_t at = s * hn::MaxLanes(d);
      starts |= MaskBits(d, InByteSet(d, hn::LoadU(d, p + at), low, high)) << at;
    }
    return {starts, 0, kStep};
  }
  M Again(D d, V v, const std::uint8_t* p, std::size_t k) const {
    return hn::Eq(hn::LoadU(d, p + 1 + k), v);
  }
};

// The bytes of the step at `p` whose letter is followed by `between` and the letter again.
template <class Letters>
HWY_INLINE std::uint64_t WholeGroups(D d, const Letters& letters, const std::uint8_t* p,
                                     const std::uint8_t* between, std::size_t k) {
  std::uint64_t whole = 0;
  for (std::size_t s = 0; s < VectorsInStep(d); ++s) {
    const std::size_t at = s * hn::MaxLanes(d);
    const std::uint8_t* q = p + at;
    M w = letters.Again(d, hn::LoadU(d, q), q, k);
    for (std::size_t t = 0; t < k; ++t) {
      w = hn::And(w, hn::Eq(hn::LoadU(d, q + Letters::kLead + t), hn::Set(d, between[t])));
    }
    whole |= MaskBits(d, w) << at;
  }
  return whole;
}

// The steps of `in` while a whole one and its groups are there, written to `out` from `o`
// on; returns the bytes done, and `stopped` where a letter without its group or another byte
// ends the kernel.
template <class Letters>
HWY_INLINE std::size_t UndoVectors(const Letters& letters, const std::uint8_t* in, std::size_t n,
                                   std::uint8_t* out, const std::uint8_t* between, std::size_t k,
                                   std::size_t& o, bool& stopped) {
  static_assert(kStep % hn::MaxLanes(D()) == 0, "a step is whole vectors");
  const D d;
  const std::size_t group = Letters::kLead + k + Letters::kLead;
  std::size_t i = 0;
  // A step looks as far as its last byte's group reaches, all of it in `in`; a syllable
  // longer than a vector is left to the plain code.
  if (k > hn::Lanes(d)) return 0;
  while (n - i >= kStep + group + kOver) {
    const std::uint8_t* p = in + i;
    const StepLetters l = letters.Read(d, p);
    if ((l.starts | l.other) == 0) {
      std::memcpy(out + o, p, kStep);
      i += l.take;
      o += l.take;
      continue;
    }
    i += TakeGroups(p, l.starts, WholeGroups(d, letters, p, between, k), l.other, l.take,
                    Letters::kLead, group, out, o, stopped);
    if (stopped) break;
  }
  return i;
}

// The steps, then what is left of `in` by `twin`, the plain code.
template <class Letters, class Set, class Twin>
HWY_INLINE std::size_t Undo(const Letters& letters, const std::uint8_t* in, std::size_t n,
                            std::uint8_t* out, const Set& matched, const std::uint8_t* between,
                            std::size_t k, std::size_t& produced, const Twin& twin) {
  std::size_t o = 0;
  bool stopped = false;
  const std::size_t i = UndoVectors(letters, in, n, out, between, k, o, stopped);
  std::size_t tail = 0;
  const std::size_t done =
      stopped ? 0
              : twin(std::string_view(reinterpret_cast<const char*>(in + i), n - i),
                     reinterpret_cast<char*>(out + o), matched,
                     std::string_view(reinterpret_cast<const char*>(between), k), tail);
  produced = o + tail;
  return i + done;
}

}  // namespace

std::size_t UndoLetterInsertionsKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                                       const LetterSet& matched, const std::uint8_t* between,
                                       std::size_t k, std::size_t& produced) {
  const D d;
  const Utf8Letters letters{hn::LoadDup128(d, matched.bits.data())};
  return Undo(letters, in, n, out, matched, between, k, produced, plain::UndoLetterInsertions);
}

std::size_t UndoByteInsertionsKernel(const std::uint8_t* in, std::size_t n, std::uint8_t* out,
                                     const ByteSet& matched, const std::uint8_t* between,
                                     std::size_t k, std::size_t& produced) {
  const D d;
  const Cp1251Letters letters{hn::LoadDup128(d, matched.low.data()),
                              hn::LoadDup128(d, matched.high.data())};
  return Undo(letters, in, n, out, matched, between, k, produced, plain::UndoByteInsertions);
}

#endif  // HWY_TARGET == HWY_SCALAR

}  // namespace HWY_NAMESPACE
}  // namespace slovokrut
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace slovokrut {
namespace {

// The kernels of one target.
struct InsertionKernels {
  std::int64_t target;
  std::size_t (*undoLetters)(const std::uint8_t*, std::size_t, std::uint8_t*, const LetterSet&,
                             const std::uint8_t*, std::size_t, std::size_t&);
  std::size_t (*undoBytes)(const std::uint8_t*, std::size_t, std::uint8_t*, const ByteSet&,
                           const std::uint8_t*, std::size_t, std::size_t&);
};

#define SLOVOKRUT_INSERTION_KERNELS(T, runs) \
  InsertionKernels { HWY_##T, &N_##T::UndoLetterInsertionsKernel, &N_##T::UndoByteInsertionsKernel }

// Every target this build compiles; the last one runs anywhere.
constexpr InsertionKernels kAll[] = {SLOVOKRUT_EACH_KERNEL_TARGET(SLOVOKRUT_INSERTION_KERNELS)};

const InsertionKernels& Chosen() { return KernelsOfCurrentTarget(kAll); }

const std::uint8_t* Bytes(const char* p) { return reinterpret_cast<const std::uint8_t*>(p); }
std::uint8_t* Bytes(char* p) { return reinterpret_cast<std::uint8_t*>(p); }

}  // namespace

std::size_t UndoLetterInsertions(std::string_view in, char* out, const LetterSet& matched,
                                 std::string_view between, std::size_t& produced) {
  return Chosen().undoLetters(Bytes(in.data()), in.size(), Bytes(out), matched,
                              Bytes(between.data()), between.size(), produced);
}

std::size_t UndoByteInsertions(std::string_view in, char* out, const ByteSet& matched,
                               std::string_view between, std::size_t& produced) {
  return Chosen().undoBytes(Bytes(in.data()), in.size(), Bytes(out), matched, Bytes(between.data()),
                            between.size(), produced);
}

}  // namespace slovokrut
#endif  // HWY_ONCE
