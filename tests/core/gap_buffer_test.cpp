/*
 * Checks GapBuffer against a std::u16string model: the same random Replace goes to both, and then
 * the size, the gap, a random range, one element and, after a round, the whole text must agree.
 * The fixed seed makes a failing round come back on the next run. One buffer serves a whole round
 * and then takes a new text through Assign; a second test covers the empty buffer and both ends.
 */
#include "core/search/gap_buffer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace slovokrut {
namespace {

// Pieces gives the range in two parts; joined in order, they must read as one unbroken range
// wherever the gap lies.
std::u16string Joined(const GapBuffer<char16_t>& buffer, std::size_t position, std::size_t length) {
  const auto [before, after] = buffer.Pieces(position, length);
  return std::u16string(before) + std::u16string(after);
}

// Random edits, some near the last and some anywhere, against a plain string.
TEST(GapBuffer, AgreesWithAPlainStringOnRandomEdits) {
  std::mt19937 random(8);
  const auto below = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
  const auto text = [&](std::size_t longest) {
    std::u16string s(below(longest + 1), u' ');
    for (char16_t& c : s) c = static_cast<char16_t>(u'а' + below(32));
    return s;
  };
  for (int round = 0; round < 200; ++round) {
    std::u16string model = text(300);
    GapBuffer<char16_t> buffer(model);
    std::size_t last = 0;
    for (int edit = 0; edit < 200; ++edit) {
      const std::size_t position =
          random() % 2 ? below(model.size() + 1) : std::min(model.size(), last + below(5));
      // At most 8 elements and never past the end: with 3 left after position, the length is 0 to
      // 3.
      const std::size_t length = below(std::min<std::size_t>(model.size() - position, 8) + 1);
      const std::u16string inserted = text(random() % 4 ? 8 : 200);
      buffer.Replace(position, length, inserted);
      model.replace(position, length, inserted);
      last = position + inserted.size();
      ASSERT_EQ(buffer.size(), model.size());
      // The gap must stand right behind the inserted text, near which about half of the next edits
      // begin.
      ASSERT_EQ(buffer.gap(), last);
      const std::size_t from = below(model.size() + 1);
      const std::size_t count = below(model.size() - from + 1);
      ASSERT_EQ(Joined(buffer, from, count), model.substr(from, count));
      if (!model.empty()) {
        const std::size_t i = below(model.size());
        ASSERT_EQ(buffer[i], model[i]) << i;
      }
    }
    ASSERT_EQ(buffer.Text(), model);
    // A new text reuses the storage and starts afresh.
    const std::u16string next = text(50);
    buffer.Assign(next);
    ASSERT_EQ(buffer.Text(), next);
    ASSERT_EQ(buffer.gap(), 0u);
  }
}

TEST(GapBuffer, EditsAtTheEdges) {
  GapBuffer<char> buffer;
  EXPECT_EQ(buffer.size(), 0u);
  EXPECT_EQ(buffer.Text(), "");
  buffer.Replace(0, 0, "мир");
  buffer.Replace(0, 0, "привет, ");
  buffer.Replace(buffer.size(), 0, "!");
  EXPECT_EQ(buffer.Text(), "привет, мир!");
  buffer.Replace(0, buffer.size(), "");
  EXPECT_EQ(buffer.Text(), "");
}

}  // namespace
}  // namespace slovokrut
