#include "core/search/find_replace.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>

#include "core/words/transform_error.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

static_assert(ReplaceTarget<ReplaceBuffer<char>>);
static_assert(ReplaceTarget<ReplaceBuffer<char16_t>>);

// A text in the core's buffer, with the plan for replacing in it; all in code page 1251.
struct Replacing {
  Replacing(std::string_view text, std::string_view find, std::string_view replacement)
      : buffer(find, std::string(replacement)), plan(PlanFor(find, replacement)) {
    buffer.Load(text);
  }

  std::string Text() const { return buffer.Text().Text(); }

  /// Runs the loop; how it gave up, when it did.
  std::optional<ReplaceStopped> Run() {
    try {
      passes = ReplaceAll(buffer, plan);
    } catch (const ReplaceStopped& e) {
      return e;
    }
    return std::nullopt;
  }

  ReplaceBuffer<char> buffer;
  ReplacePlan plan;
  std::optional<std::size_t> passes;  // once the loop ended by itself
};

std::string Replace(const std::string& text, const std::string& find,
                    const std::string& replacement) {
  Replacing r(Cp1251Of(text), Cp1251Of(find), Cp1251Of(replacement));
  r.Run();
  return Utf8Of(r.Text());
}

// Every pass searches from the start again, as long as `passes` allows.
struct Plain {
  bool ended = false;
  std::size_t passes = 0;
  std::size_t caret = 0;  // after the last replacement
};
Plain PlainPasses(std::string& text, const std::string& find, const std::string& replacement,
                  std::size_t passes) {
  Plain plain;
  for (; plain.passes < passes; ++plain.passes) {
    const auto found = FindIgnoringCase<char>(text, find, 0, text.size());
    if (found < 0) break;
    text.replace(static_cast<std::size_t>(found), find.size(), replacement);
    plain.caret = static_cast<std::size_t>(found) + replacement.size();
  }
  plain.ended = FindIgnoringCase<char>(text, find, 0, text.size()) < 0;
  return plain;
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

TEST(ReplaceAll, AReplacementThatEndsIsCarriedOutHoweverLong) {
  // "ба" -> "аб" neither shrinks the text nor holds "ба", yet ends by itself after one pass
  // for every pair out of order: 4,900 here, thirty-five times the text's length.
  Replacing r(std::string(70, 'b') + std::string(70, 'a'), "ba", "ab");
  EXPECT_FALSE(r.Run());
  EXPECT_EQ(r.passes, 4900u);
  EXPECT_EQ(r.Text(), std::string(70, 'a') + std::string(70, 'b'));
}

// 5,000 lines, each an «а» that becomes 4,096 letters, in 2^20 characters: twice that times
// 4,096 passes 2^32, and a 32-bit bound that wrapped would stop a replacement that ends.
TEST(ReplaceAllInText, AGrowthPast32BitsIsCarriedOut) {
  const std::string a = Cp1251Of("а");
  const std::string line = a + std::string(200, Cp1251Of("б")[0]) + "\n";
  std::string text;
  for (int i = 0; i < 5000; ++i) text += line;
  text.resize(std::size_t{1} << 20, Cp1251Of("б")[0]);
  const std::string replacement(4096, Cp1251Of("г")[0]);
  std::string expected;
  for (const char c : text) expected += c == a[0] ? replacement : std::string(1, c);

  ReplaceBuffer<char> buffer(a, replacement);
  std::string replaced = text;
  EXPECT_EQ(ReplaceAllInText(buffer, PlanFor<char>(a, replacement), replaced), 5000u);
  EXPECT_EQ(replaced, expected);
}

TEST(ReplaceAll, OutOfWorkItStopsWhereItGotAndSaysSo) {
  const std::string text = std::string(40, 'b') + std::string(40, 'a');
  Replacing r(text, "ba", "ab");
  r.plan.workBudget = 0;
  const std::optional<ReplaceStopped> stop = r.Run();
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->reason(), ReplaceStopped::Reason::Work);
  EXPECT_GT(stop->passes(), 100u);
  EXPECT_LT(stop->passes(), 1600u);
  // Each "а" that reaches the front ends a run of replacements that made one another's
  // occurrences: not every replacement creates the find text again.
  EXPECT_EQ(std::string(stop->what()), "Замена остановлена после " +
                                           std::to_string(stop->passes()) +
                                           " проходов, не дойдя до конца");
  std::string plain = text;
  PlainPasses(plain, "ba", "ab", stop->passes());
  EXPECT_EQ(r.Text(), plain);
}

TEST(ReplaceAll, ALinearReplacementNeedsNoBudget) {
  struct Linear {
    const char* name;
    std::string find;
    std::string replacement;
  };
  const Linear cases[] = {
      {"one_character_each", "a", "b"},
      {"growing_eightfold", "a", "bbbbbbbb"},
      {"deleting", "a", ""},
      {"overlapping_find_text", "aaa", "b"},
      {"holding_the_find_text", "a", "Aa"},
  };
  const std::string text(5000, 'a');
  for (const Linear& c : cases) {
    SCOPED_TRACE(c.name);
    Replacing r(text, c.find, c.replacement);
    r.plan.workBudget = 0;
    EXPECT_FALSE(r.Run());
    EXPECT_EQ(r.buffer.Search().Find(r.Text(), 0, text.size()) == kNotFound,
              !r.plan.replacementContainsFind);
  }
}

TEST(ReplaceAll, APastePastTheLongestTextStopsWithTheOccurrenceSelected) {
  Replacing r(Cp1251Of("та та та"), Cp1251Of("та"), Cp1251Of("ляйляй"));
  r.plan.maxLength = 13;
  const std::optional<ReplaceStopped> stop = r.Run();
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->reason(), ReplaceStopped::Reason::Length);
  // The second occurrence was there from the start: no replacement made it.
  EXPECT_STREQ(stop->what(), "Замена остановлена после 1 прохода, не дойдя до конца");
  EXPECT_EQ(Utf8Of(r.Text()), "ляйляй та та");
  EXPECT_EQ(r.buffer.SelectionStart(), 7u);
  EXPECT_EQ(r.buffer.SelectionLength(), 2u);
  EXPECT_TRUE(r.buffer.Focused());
}

TEST(ReplaceAll, AReplacementThatGrowsForeverIsGivenUp) {
  // Each "ббаа" puts an "а" before the next "б": the passes from the start never end.
  Replacing r(Cp1251Of("ааб"), Cp1251Of("аб"), Cp1251Of("ббаа"));
  r.plan.maxLength = 1000;
  const std::optional<ReplaceStopped> stop = r.Run();
  ASSERT_TRUE(stop);
  EXPECT_EQ(stop->reason(), ReplaceStopped::Reason::Length);
  EXPECT_EQ(std::string(stop->what()), "Замена остановлена после " +
                                           std::to_string(stop->passes()) +
                                           " проходов, не дойдя до конца: каждая замена снова "
                                           "создаёт искомый текст");
  EXPECT_LE(r.buffer.TextLength(), 1000u);
  EXPECT_GT(r.buffer.TextLength() + 2, 1000u);
}

TEST(ReplaceAll, PassCountsTakeTheGenitive) {
  const std::pair<std::size_t, const char*> cases[] = {
      {1, "1 прохода"},   {2, "2 проходов"},     {5, "5 проходов"},   {11, "11 проходов"},
      {21, "21 прохода"}, {111, "111 проходов"}, {101, "101 прохода"}};
  for (const auto& [passes, words] : cases) {
    EXPECT_EQ(std::string(ReplaceStopped(ReplaceStopped::Reason::Work, passes, false).what()),
              std::string("Замена остановлена после ") + words + ", не дойдя до конца");
  }
}

TEST(ReplaceAll, AnOccurrenceLeftSelectedIsSearchedPast) {
  // With nothing to paste, the selection stays and the search continues after it.
  ReplaceBuffer<char> buffer(Cp1251Of("та"), std::nullopt);
  buffer.Load(Cp1251Of("та та та"));
  EXPECT_EQ(ReplaceAll(buffer, PlanFor<char>(Cp1251Of("та"), "")), 3u);
  EXPECT_EQ(Utf8Of(buffer.Text().Text()), "та та та");
  EXPECT_EQ(buffer.SelectionStart(), 6u);
  EXPECT_EQ(buffer.SelectionLength(), 2u);
}

TEST(ReplaceAll, GivesThePlainPassesResultWhereTheyEnd) {
  const std::string alphabet = Cp1251Of("аАбБя") + "x";
  std::mt19937 random(2023);
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text, find, replacement;
    for (int k = random() % 10; k > 0; --k) text += alphabet[random() % alphabet.size()];
    for (int k = 1 + random() % 3; k > 0; --k) find += alphabet[random() % alphabet.size()];
    for (int k = random() % 4; k > 0; --k) replacement += alphabet[random() % alphabet.size()];
    Replacing r(text, find, replacement);
    r.plan.maxLength = 4096;
    r.Run();
    std::string plainText = text;
    const Plain plain = PlainPasses(plainText, find, replacement, 1000);
    if (!r.plan.replacementContainsFind && plain.ended) {
      ++compared;
      const std::string what = Utf8Of(text) + " / " + Utf8Of(find) + " / " + Utf8Of(replacement);
      ASSERT_EQ(r.passes, plain.passes) << what;
      ASSERT_EQ(Utf8Of(r.Text()), Utf8Of(plainText)) << what;
      ASSERT_EQ(r.buffer.SelectionStart(), plain.passes != 0 ? plain.caret : text.size()) << what;
      ASSERT_EQ(r.buffer.SelectionLength(), 0u) << what;
    }
  }
  EXPECT_GT(compared, 10000);
}

// Whether an occurrence can lie across a replacement pasted between any texts: it shares a
// character with it in any case, or surrounds where an empty one went.
TEST(CanOverlap, AnOccurrenceAcrossTheReplacement) {
  struct Overlap {
    const char* find;
    const char* replacement;
    bool can;
  };
  const Overlap overlaps[] = {
      {"та", "ляй", false},   {"та", "лят", true},     {"та", "Аля", true}, {"та", "ТА", true},
      {"аб", "б", true},      {"аб", "а", true},       {"аб", "в", false},  {"абв", "б", true},
      {"абв", "вгдеа", true}, {"абв", "гдежз", false}, {"а", "", false},    {"аб", "", true},
      {"а", "б", false},      {"а", "А", true},        {"", "а", false},    {"аёа", "Ё", true},
  };
  for (const Overlap& o : overlaps) {
    const std::string find = Cp1251Of(o.find);
    const std::string replacement = Cp1251Of(o.replacement);
    EXPECT_EQ(CanOverlap<char>(find, replacement), o.can) << o.find << " / " << o.replacement;
  }
}

// Where the plan says the loop replaces from the left, it gives what one scan from the left
// gives, within the tightest budget and bound it is run with.
TEST(ReplaceAll, ALeftToRightPlanIsOneScanFromTheLeft) {
  const std::string alphabet = Cp1251Of("аАбБя") + "x";
  std::mt19937 random(2027);
  int compared = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text, find, replacement;
    for (int k = random() % 12; k > 0; --k) text += alphabet[random() % alphabet.size()];
    for (int k = 1 + random() % 3; k > 0; --k) find += alphabet[random() % alphabet.size()];
    for (int k = random() % 5; k > 0; --k) replacement += alphabet[random() % alphabet.size()];
    Replacing r(text, find, replacement);
    if (!r.plan.leftToRight) continue;
    ++compared;
    r.plan.workBudget = 0;
    r.plan.maxLength = GrowthBound(r.plan, text.size(), 0);
    const std::string what = Utf8Of(text) + " / " + Utf8Of(find) + " / " + Utf8Of(replacement);
    ASSERT_FALSE(r.Run()) << what;
    std::string scanned;
    std::size_t passes = 0;
    std::size_t at = 0;
    for (std::ptrdiff_t found; (found = FindIgnoringCase<char>(text, find, at, text.size())) >= 0;
         ++passes) {
      scanned.append(text, at, static_cast<std::size_t>(found) - at).append(replacement);
      at = static_cast<std::size_t>(found) + find.size();
    }
    scanned.append(text, at);
    ASSERT_EQ(Utf8Of(r.Text()), Utf8Of(scanned)) << what;
    ASSERT_EQ(r.passes, passes) << what;
  }
  EXPECT_GT(compared, 5000);
}

}  // namespace
}  // namespace slovokrut
