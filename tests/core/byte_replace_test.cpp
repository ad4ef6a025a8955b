// Find and replace on bytes against the loop over characters it stands in for: the same
// result, the same passes and the same way of giving up, in UTF-8 and in code page 1251, for
// a text held whole and for one read in parts.

#include "core/search/byte_replace.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/search/find_replace.h"
#include "core/text/utf8.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

static_assert(GrowingReplaceTarget<ByteReplaceBuffer>);
static_assert(!GrowingReplaceTarget<ReplaceBuffer<char32_t>>);

// What the loop did: the text, or how it gave up.
struct Outcome {
  std::string text;
  std::size_t passes = 0;
  std::optional<ReplaceStopped::Reason> stopped;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "«" << o.text << "» after " << o.passes << " passes" << (o.stopped ? " (stopped)" : "");
}

// Bounds small enough that a replacement that grows for ever gives up at once.
constexpr std::uint64_t kWork = 20000;
constexpr std::size_t kMargin = 300;

ReplacePlan Plan(const std::u32string& find, const std::u32string& replacement) {
  ReplacePlan plan = PlanFor<char32_t>(find, replacement);
  plan.workBudget = kWork;
  return plan;
}

// The reference: the loop over the characters of UTF-8 `text`, in memory.
Outcome OverCharacters(const std::string& text, const std::string& find,
                       const std::string& replacement) {
  const std::u32string f = DecodeUtf8(find);
  const std::u32string r = DecodeUtf8(replacement);
  ReplacePlan plan = Plan(f, r);
  const std::u32string characters = DecodeUtf8(text);
  plan.maxLength = GrowthBound(plan, characters.size(), kMargin);
  ReplaceBuffer<char32_t> buffer(f, r);
  buffer.Load(characters);
  Outcome outcome;
  try {
    outcome.passes = ReplaceAll(buffer, plan);
  } catch (const ReplaceStopped& e) {
    outcome.passes = e.passes();
    outcome.stopped = e.reason();
  }
  const auto [before, after] = buffer.Text().Pieces(0, buffer.Text().size());
  EncodeUtf8(before, outcome.text);
  EncodeUtf8(after, outcome.text);
  return outcome;
}

// `text` given a few bytes at a time, each part whole characters; what is written out
// gathered in `written`.
class Parts : public ReplaceSource {
 public:
  Parts(std::string text, std::size_t size, TextBytes bytes)
      : text_(std::move(text)), size_(size), bytes_(bytes) {}

  bool Pull(std::string_view& part) override {
    if (size_ == 0 || at_ >= text_.size()) return false;
    std::size_t end = std::min(text_.size(), at_ + size_);
    if (bytes_ == TextBytes::Utf8) {
      while (end < text_.size() && IsUtf8Continuation(static_cast<unsigned char>(text_[end]))) {
        ++end;
      }
    }
    part = std::string_view(text_).substr(at_, end - at_);
    at_ = end;
    return true;
  }
  void Commit(std::string_view text) override { written.append(text); }

  std::string written;

 private:
  std::string text_;
  std::size_t size_;
  TextBytes bytes_;
  std::size_t at_ = 0;
};

// The loop over the bytes of `text` (UTF-8, or code page 1251 when `bytes` says so, the texts
// then given in UTF-8 and taken across), held whole, or, `partSize` > 0, read in parts of
// about that many bytes with `keep` bytes kept behind.
Outcome OverBytes(const std::string& text, const std::string& find, const std::string& replacement,
                  TextBytes bytes, std::size_t partSize = 0, std::size_t keep = 0) {
  const bool cp1251 = bytes == TextBytes::Cp1251;
  const std::string t = cp1251 ? Cp1251Of(text) : text;
  const CaseBlindBytes search(cp1251 ? Cp1251Of(find) : find, bytes);
  ByteReplaceBuffer buffer(search, cp1251 ? Cp1251Of(replacement) : replacement);
  ReplacePlan plan = Plan(DecodeUtf8(find), DecodeUtf8(replacement));
  Parts parts(t, partSize, bytes);
  if (partSize == 0) {
    buffer.Load(t);
    buffer.LimitLength(GrowthBound(plan, buffer.TextLength(), kMargin));
  } else {
    std::string_view first;
    if (!parts.Pull(first)) first = {};
    buffer.Stream(first, parts, keep, 4 * t.size() + kMargin);
  }
  Outcome outcome;
  try {
    outcome.passes = ReplaceAll(buffer, plan);
  } catch (const ReplaceStopped& e) {
    outcome.passes = e.passes();
    outcome.stopped = e.reason();
  }
  const auto [before, after] = buffer.Held();
  std::string out = parts.written;
  out.append(before).append(after);
  for (std::string_view rest; parts.Pull(rest);) out += rest;
  outcome.text = cp1251 ? Utf8Of(out) : out;
  return outcome;
}

struct Case {
  const char* name;
  std::string text;
  std::string find;
  std::string replacement;
  std::string expected;
};

const Case kCases[] = {
    {"AnyCaseInsideWords", "Тарелка и плита", "та", "ляй", "ляйрелка и плиляй"},
    {"YoAndItsCapital", "Ёлка, ёж, ЁЖ", "ёж", "уж", "Ёлка, уж, уж"},
    {"LatinCase", "Abc aBC", "bc", "X", "AX aX"},
    {"OtherCyrillicOnlyItself", "Ђђ Ѓѓ", "ђ", "z", "Ђz Ѓѓ"},
    {"ThreeAndFourByteCharacters", "a—b😀c—", "—", "😀", "a😀b😀c😀"},
    {"ReplacementSearchedAgain", "аабб", "аб", "а", "аа"},
    {"CascadeBackToTheStart", "ааааб", "аб", "б", "б"},
    {"HoldsTheFindText", "та та", "та", "Та", "Та Та"},
    {"HoldsTheFindTextGrowsOnce", "та", "та", "ТАта", "ТАта"},
    {"EmptyFind", "Тарелка", "", "ляй", "Тарелка"},
    {"EmptyReplacement", "Тарелка и плита", "та", "", "релка и пли"},
    {"OverlappingOccurrences", "аааа", "аа", "б", "бб"},
    {"CarriageReturnIsText", "а\rа\r", "а\r", "-", "--"},
    {"ZeroBytes", std::string("а\0б\0", 6), std::string("\0б", 3), "в", std::string("ав\0", 5)},
    {"NoOccurrence", "Тарелка", "ю", "ляй", "Тарелка"},
};

class ByteReplace : public testing::TestWithParam<Case> {};

TEST_P(ByteReplace, GivesWhatTheLoopOverCharactersGives) {
  const Case& c = GetParam();
  const Outcome expected{c.expected, OverCharacters(c.text, c.find, c.replacement).passes, {}};
  EXPECT_EQ(OverCharacters(c.text, c.find, c.replacement), expected);
  EXPECT_EQ(OverBytes(c.text, c.find, c.replacement, TextBytes::Utf8), expected);
  for (const std::size_t part : {1, 2, 3, 7}) {
    EXPECT_EQ(OverBytes(c.text, c.find, c.replacement, TextBytes::Utf8, part, 1 << 20), expected)
        << "parts of " << part;
  }
}

INSTANTIATE_TEST_SUITE_P(Examples, ByteReplace, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ByteReplace, Cp1251GivesWhatTheLoopOverCharactersGives) {
  for (const Case& c : kCases) {
    // Only what the code page holds.
    if (c.name == std::string("ThreeAndFourByteCharacters") ||
        c.name == std::string("OtherCyrillicOnlyItself")) {
      continue;
    }
    const Outcome expected = OverCharacters(c.text, c.find, c.replacement);
    EXPECT_EQ(OverBytes(c.text, c.find, c.replacement, TextBytes::Cp1251), expected) << c.name;
    EXPECT_EQ(OverBytes(c.text, c.find, c.replacement, TextBytes::Cp1251, 2, 1 << 20), expected)
        << c.name;
  }
}

// A replacement that grows the text for ever gives up in the same pass, for the same reason.
TEST(ByteReplace, GivesUpWhereTheLoopOverCharactersDoes) {
  for (const auto& [find, replacement] :
       {std::pair<std::string, std::string>{"аб", "ббаа"}, {"ba", "ab"}, {"ab", "bba"}}) {
    const std::string text = "ааб" + std::string(60, 'b') + std::string(60, 'a') + "ab";
    const Outcome expected = OverCharacters(text, find, replacement);
    EXPECT_EQ(OverBytes(text, find, replacement, TextBytes::Utf8), expected) << find;
    EXPECT_EQ(OverBytes(text, find, replacement, TextBytes::Cp1251), expected) << find;
  }
}

// Random texts of a few letters that pair up in case, and find and replacement texts of
// them, so that replacements make occurrences of one another, run back, and give up.
TEST(ByteReplace, MatchesTheLoopOverCharactersOnRandomTexts) {
  const std::vector<std::string> letters = {"а", "А", "б", "Б", "ё", "Ё", "x", "X", "—", " ", "\r"};
  std::mt19937 random(2027);
  const auto pick = [&](std::size_t most) {
    std::string text;
    for (std::size_t n = random() % (most + 1); n > 0; --n)
      text += letters[random() % letters.size()];
    return text;
  };
  for (int i = 0; i < 3000; ++i) {
    const std::string text = pick(40);
    const std::string find = pick(3);
    const std::string replacement = pick(4);
    const Outcome expected = OverCharacters(text, find, replacement);
    std::string what = "«";
    what.append(text).append("» «").append(find).append("» → «").append(replacement).append("»");
    EXPECT_EQ(OverBytes(text, find, replacement, TextBytes::Utf8), expected) << what;
    if (Plan(DecodeUtf8(find), DecodeUtf8(replacement)).leftToRight) {
      const CaseBlindBytes search(find, TextBytes::Utf8);
      Outcome scanned;
      scanned.passes = ReplaceLeftToRight(text, search, replacement,
                                          [&](std::string_view s) { scanned.text.append(s); });
      EXPECT_EQ(scanned, expected) << what << ", from the left";
    }
    // Read in parts, a replacement that ends gives the same; one that gives up may give up
    // elsewhere, its budget counted from what has been read.
    if (!expected.stopped) {
      const std::size_t part = 1 + random() % 5;
      EXPECT_EQ(OverBytes(text, find, replacement, TextBytes::Utf8, part, 1 << 20), expected)
          << what << ", parts of " << part;
    }
    if (text.find("—") == std::string::npos && find.find("—") == std::string::npos &&
        replacement.find("—") == std::string::npos) {
      EXPECT_EQ(OverBytes(text, find, replacement, TextBytes::Cp1251), expected) << what;
    }
  }
}

// Read in parts with little kept behind, a replacement that makes no occurrences behind it
// gives what the whole text gives, the text written out as the search leaves it.
TEST(ByteReplace, WritesOutWhatTheSearchLeavesBehind) {
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "Тарелка и плита, ТАК и так. ";
  const Outcome whole = OverBytes(text, "та", "ляй", TextBytes::Utf8);
  EXPECT_EQ(OverBytes(text, "та", "ляй", TextBytes::Utf8, 100, 16), whole);
  EXPECT_EQ(OverBytes(text, "та", "ляй", TextBytes::Cp1251, 100, 16), whole);
  EXPECT_EQ(OverBytes(text, "и плита, т", "-", TextBytes::Utf8, 7, 4),
            OverCharacters(text, "и плита, т", "-"));
}

// The search's first character found by its bytes in each of its case forms, whatever the
// bytes around it.
TEST(CaseBlindBytes, FindsEveryCaseFormOfTheFirstCharacter) {
  struct Find {
    std::string text;
    std::string needle;
    std::ptrdiff_t at;
  };
  const Find finds[] = {
      {"xxТа", "та", 2}, {"xxта", "ТА", 2},      {"ёЁ", "Ё", 0},       {"Ђё", "Ё", 2},
      {"яж", "ж", 2},    {"жя", "Я", 2},         {"aA", "A", 0},       {"—😀", "😀", 3},
      {"—😀", "—", 0},    {"п", "пп", kNotFound}, {"", "п", kNotFound}, {"п", "", kNotFound},
  };
  for (const Find& f : finds) {
    EXPECT_EQ(CaseBlindBytes(f.needle, TextBytes::Utf8).Find(f.text), f.at)
        << f.text << " " << f.needle;
  }
}

}  // namespace
}  // namespace slovokrut
