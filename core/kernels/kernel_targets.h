#pragma once

// The vector widths the kernels of core/kernels/byte_kernels.h are built for, and the choice among
// them, which the processor makes at the first call and a test can make instead.

#include <cstdint>
#include <string>
#include <vector>

namespace slovokrut {

struct KernelTarget {
  std::int64_t bits;  ///< Highway's bit for the target
  std::string name;   ///< "AVX2", "SSE4", "EMU128", ...
};

/// Every target the build has that this processor runs, the best first. Undoes
/// ForceKernelTarget.
std::vector<KernelTarget> KernelTargets();

/// Makes the kernels run `target` (one of KernelTargets()) from the next call on, as on a
/// processor that has nothing better; 0 gives the choice back to the processor. A build with
/// one target only has nothing to choose.
void ForceKernelTarget(std::int64_t target);

/// The name of the target the kernels run now.
std::string CurrentKernelTarget();

/// Highway's bit for the target the kernels run now: the kernels of other files run the same.
std::int64_t CurrentKernelTargetBits();

}  // namespace slovokrut
