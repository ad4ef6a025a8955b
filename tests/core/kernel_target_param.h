#pragma once

// The tests that run once on every target of the vector kernels: each case forces its
// target first and gives the choice back after.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/kernels/kernel_targets.h"

namespace slovokrut {

inline void PrintTo(const KernelTarget& target, std::ostream* os) { *os << target.name; }

class OnEveryKernelTarget : public testing::TestWithParam<KernelTarget> {
 protected:
  void SetUp() override { ForceKernelTarget(GetParam().bits); }
  void TearDown() override { ForceKernelTarget(0); }
};

inline std::string KernelTargetName(const testing::TestParamInfo<KernelTarget>& info) {
  return info.param.name;
}

}  // namespace slovokrut
