#pragma once

// The targets a file of kernels builds with Highway (after foreach_target.h), best first, for
// the table of its kernels: SLOVOKRUT_EACH_KERNEL_TARGET(X) is X(T, runs), for each target T the
// build compiles, with `runs` the test of whether the processor runs it
// (core/kernels/byte_kernels_simd.cpp has the tests), each followed by a comma.

#include <hwy/highway.h>

#include <cstddef>
#include <cstdint>

#include "core/kernels/kernel_targets.h"

#if HWY_TARGETS & HWY_AVX3
#define SLOVOKRUT_IF_AVX3(X) X(AVX3, HasAvx3),
#else
#define SLOVOKRUT_IF_AVX3(X)
#endif
#if HWY_TARGETS & HWY_AVX2
#define SLOVOKRUT_IF_AVX2(X) X(AVX2, HasAvx2),
#else
#define SLOVOKRUT_IF_AVX2(X)
#endif
#if HWY_TARGETS & HWY_SSE4
#define SLOVOKRUT_IF_SSE4(X) X(SSE4, HasSse4),
#else
#define SLOVOKRUT_IF_SSE4(X)
#endif
#if HWY_TARGETS & HWY_SSSE3
#define SLOVOKRUT_IF_SSSE3(X) X(SSSE3, HasSsse3),
#else
#define SLOVOKRUT_IF_SSSE3(X)
#endif
#if HWY_TARGETS & HWY_WASM
#define SLOVOKRUT_IF_WASM(X) X(WASM, Always),
#else
#define SLOVOKRUT_IF_WASM(X)
#endif
#if HWY_TARGETS & HWY_EMU128
#define SLOVOKRUT_IF_EMU128(X) X(EMU128, Always),
#else
#define SLOVOKRUT_IF_EMU128(X)
#endif
#if HWY_TARGETS & HWY_SCALAR
#define SLOVOKRUT_IF_SCALAR(X) X(SCALAR, Always),
#else
#define SLOVOKRUT_IF_SCALAR(X)
#endif

// clang-format off
#define SLOVOKRUT_EACH_KERNEL_TARGET(X)                                          \
  SLOVOKRUT_IF_AVX3(X) SLOVOKRUT_IF_AVX2(X) SLOVOKRUT_IF_SSE4(X)                \
  SLOVOKRUT_IF_SSSE3(X) SLOVOKRUT_IF_WASM(X) SLOVOKRUT_IF_EMU128(X)              \
  SLOVOKRUT_IF_SCALAR(X)
// clang-format on

namespace slovokrut {

/// Of a file's table of kernels, one entry a target with the target's bit in `target`, the
/// entry of the target the byte kernels run; the last entry, which runs anywhere, if none.
template <typename Kernels, std::size_t N>
const Kernels& KernelsOfCurrentTarget(const Kernels (&all)[N]) {
  const std::int64_t target = CurrentKernelTargetBits();
  for (const Kernels& kernels : all) {
    if (kernels.target == target) return kernels;
  }
  return all[N - 1];
}

}  // namespace slovokrut
