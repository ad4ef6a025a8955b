#include "core/find_replace.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/letter_case.h"
#include "core/transform_error.h"
#include "tests/core/cp1251_literals.h"

namespace slovokrut {
namespace {

// A plain string with a selection, standing in for an editable pane.
struct TextTarget {
  std::string text;
  std::string find;
  std::string clipboard;
  std::size_t selStart = 0;
  std::size_t selLength = 0;
  int searches = 0;

  std::size_t SelectionStart() const { return selStart; }
  std::size_t SelectionLength() const { return selLength; }
  std::size_t TextLength() const { return text.size(); }
  std::ptrdiff_t Find(std::size_t position, std::size_t length) {
    ++searches;
    return FindIgnoringCase<char>(text, find, position, length);
  }
  void Focus() {}
  void Select(std::size_t position, std::size_t length) {
    selStart = position;
    selLength = length;
  }
  void Paste() {
    text.replace(selStart, selLength, clipboard);
    selStart += clipboard.size();
    selLength = 0;
  }
};
static_assert(ReplaceTarget<TextTarget>);

ReplacePlan PlanFor(const std::string& find, const std::string& replacement) {
  return {find.size(), replacement.size(), ContainsIgnoringCase<char>(replacement, find)};
}

std::string Replace(const std::string& text, const std::string& find,
                    const std::string& replacement) {
  TextTarget t{W(text), W(find), W(replacement)};
  ReplaceAll(t, PlanFor(t.find, t.clipboard));
  return U(t.text);
}

// Every pass searches from the start again, as long as `passes` allows.
bool PlainPasses(std::string& text, const std::string& find, const std::string& replacement,
                 int passes) {
  for (int i = 0; i < passes; ++i) {
    const auto found = FindIgnoringCase<char>(text, find, 0, text.size());
    if (found < 0) return true;
    text.replace(static_cast<std::size_t>(found), find.size(), replacement);
  }
  return false;
}

struct Case {
  const char* name;
  const char* text;
  const char* find;
  const char* replacement;
  const char* expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class ReplaceAllCases : public testing::TestWithParam<Case> {};

TEST_P(ReplaceAllCases, ReplacesEveryOccurrence) {
  const Case& c = GetParam();
  EXPECT_EQ(Replace(c.text, c.find, c.replacement), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ReplaceAllCases,
    testing::Values(Case{"any_case_inside_words", "Тарелка и плита", "та", "ляй",
                         "ляйрелка и плиляй"},
                    Case{"replacement_searched_again", "аабб", "аб", "а", "аа"},
                    Case{"no_occurrence", "Тарелка", "ю", "ляй", "Тарелка"},
                    Case{"empty_find_replaces_nothing", "Тарелка", "", "ляй", "Тарелка"},
                    Case{"empty_replacement_deletes", "Тарелка и плита", "та", "", "релка и пли"},
                    Case{"holds_find_ends", "та та", "та", "Та", "Та Та"},
                    Case{"holds_find_grows_once", "та", "та", "ТАта", "ТАта"},
                    Case{"longer_replacement", "ааа", "а", "бб", "бббббб"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplaceAll, PassesBeyondTheTextsLengthAreBounded) {
  // "ба" -> "аб" neither shrinks the text nor holds "ба", yet ends by itself after one pass
  // per pair out of order: 16 for "bbbbaaaa", twice the text's length.
  TextTarget sorted{"bbbbaaaa", "ba", "ab"};
  ReplaceAll(sorted, PlanFor(sorted.find, sorted.clipboard));
  EXPECT_EQ(sorted.text, "aaaabbbb");

  TextTarget cut{"bbbbaaaa", "ba", "ab"};
  ReplacePlan plan = PlanFor(cut.find, cut.clipboard);
  plan.maxPasses = 2;
  try {
    ReplaceAll(cut, plan);
    FAIL() << "no refusal";
  } catch (const TransformError& e) {
    EXPECT_STREQ(e.what(),
                 "Замена остановлена после 10 проходов: каждая замена снова создаёт искомый текст");
  }
}

TEST(ReplaceAll, AReplacementThatGrowsForeverIsGivenUp) {
  // Each "ббаа" puts an "а" before the next "б": the passes from the start never end.
  TextTarget t{W("ааб"), W("аб"), W("ббаа")};
  EXPECT_THROW(ReplaceAll(t, PlanFor(t.find, t.clipboard)), TransformError);
  // Replacing each two-letter stretch of "ааб" once could give at most 2 * 4 / 2 letters
  // per letter; the text may grow past that by maxGrowth, two letters a pass.
  const std::size_t limit = 3 * 2 + ReplacePlan{}.maxGrowth;
  EXPECT_LE(t.text.size(), limit);
  EXPECT_GT(t.text.size() + 2, limit);
}

TEST(ReplaceAll, OneOccurrencePerCharacterIsNeverCut) {
  TextTarget t{std::string(5000, 'a'), "a", "b"};
  ReplacePlan plan = PlanFor(t.find, t.clipboard);
  plan.maxPasses = 0;
  EXPECT_EQ(ReplaceAll(t, plan), 5000u);
  EXPECT_EQ(t.text, std::string(5000, 'b'));
}

TEST(ReplaceAll, AnOccurrenceLeftSelectedIsSearchedPast) {
  // With nothing to paste, the selection stays and the search continues after it.
  struct NoPaste : TextTarget {
    void Paste() {}
  };
  NoPaste t;
  t.text = W("та та та");
  t.find = W("та");
  ReplaceAll(t, PlanFor(t.find, "x"));
  EXPECT_EQ(U(t.text), "та та та");
  EXPECT_EQ(t.selStart, 6u);
  EXPECT_EQ(t.selLength, 2u);
}

TEST(ReplaceAll, GivesThePlainPassesResultWhereTheyEnd) {
  const std::string alphabet = W("аАбБя") + "x";
  std::mt19937 random(2023);
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text, find, replacement;
    for (int k = random() % 10; k > 0; --k) text += alphabet[random() % alphabet.size()];
    for (int k = 1 + random() % 3; k > 0; --k) find += alphabet[random() % alphabet.size()];
    for (int k = random() % 4; k > 0; --k) replacement += alphabet[random() % alphabet.size()];
    TextTarget t{text, find, replacement};
    const ReplacePlan plan = PlanFor(find, replacement);
    ASSERT_NO_THROW(ReplaceAll(t, plan)) << U(text) << " / " << U(find) << " / " << U(replacement);
    std::string plain = text;
    if (!plan.replacementContainsFind && PlainPasses(plain, find, replacement, 1000)) {
      ++compared;
      ASSERT_EQ(U(t.text), U(plain)) << U(text) << " / " << U(find) << " / " << U(replacement);
    }
  }
  EXPECT_GT(compared, 10000);
}

}  // namespace
}  // namespace slovokrut
