#include <gtest/gtest.h>

#include "cli/substitution.h"
#include "core/letters.h"

namespace slovokrut::cli {
namespace {

class InverseTables : public ::testing::TestWithParam<SubstituteMode> {};

// Every byte comes back, except Э and э under the tables that send them to Е and е, which
// come back as Е and е; and Е, е themselves come back as they are.
TEST_P(InverseTables, UndoTheirTable) {
  const SubstitutionTable& table = TableFor(GetParam());
  const SubstitutionTable inverse = InverseTable(table);
  for (int b = 0; b < 256; ++b) {
    const bool oneWay = table[b] != b && table[table[b]] == table[b];
    if (oneWay) {
      EXPECT_EQ(inverse[table[b]], table[b]) << b;
    } else {
      EXPECT_EQ(inverse[table[b]], b) << b;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cli, InverseTables,
    ::testing::Values(SubstituteMode::PairSwap, SubstituteMode::AlphabetReverse,
                      SubstituteMode::VowelSwap, SubstituteMode::ConsonantSwap),
    [](const auto& info) { return "Mode" + std::to_string(static_cast<int>(info.param)); });

TEST(InverseTables, OnlyEHasTwoSources) {
  const SubstitutionTable& table = TableFor(SubstituteMode::PairSwap);
  int oneWay = 0;
  for (int b = 0; b < 256; ++b) oneWay += table[b] != b && table[table[b]] == table[b];
  EXPECT_EQ(oneWay, 2);  // Э and э
  EXPECT_EQ(InverseTable(table)[0xC5], 0xC5);
  EXPECT_EQ(InverseTable(table)[0xE5], 0xE5);
}

TEST(InverseTables, AtbashIsItsOwnInverse) {
  const SubstitutionTable& table = TableFor(SubstituteMode::AlphabetReverse);
  EXPECT_EQ(InverseTable(table), table);
}

}  // namespace
}  // namespace slovokrut::cli
