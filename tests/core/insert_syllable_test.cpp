#include "core/insert_syllable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/core/cp1251_literals.h"

namespace slovokrut {
namespace {

std::string Insert(const std::string& text, const std::string& syllable, InsertMode mode,
                   std::string* trace = nullptr) {
  char buffer[500] = {};
  std::memcpy(buffer, text.data(), text.size());
  InsertSyllable(buffer, sizeof buffer, syllable.c_str(), mode, [trace](std::string_view pieces) {
    if (trace) *trace += pieces;
  });
  return buffer;
}

TEST(InsertSyllable, Smoke) {
  EXPECT_EQ(Insert(W("наша"), W("гу"), InsertMode::VowelTemplate), W("нагашага"));
}

}  // namespace
}  // namespace slovokrut
