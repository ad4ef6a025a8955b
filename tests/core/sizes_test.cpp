// The sizes the core works out from the sizes of texts, at sizes whose products and sums pass
// 2^32 and the width of std::size_t itself: exact where the size fits this platform's
// std::size_t (64 bits here, 32 in the page and in the core_tests_32 build), and past it the
// out-of-memory refusal, or the largest value for a bound that only limits.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "core/games/insert_syllable.h"
#include "core/games/letter_rewrite.h"
#include "core/search/find_replace.h"
#include "core/text/checked_size.h"
#include "core/words/transform_error.h"
#include "tests/support/cp1251_literals.h"

namespace slovokrut {
namespace {

constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();

// The rewrite for an insertion whose syllable is `length` letters «с».
std::shared_ptr<LetterRewrite> EchoRewrite(std::size_t length) {
  const std::string syllable(length, Cp1251Of("с")[0]);
  return LetterRewrite::For(
      [syllable](std::string& text) { InsertSyllable(text, syllable, InsertMode::VowelEcho); });
}

ReplacePlan Plan(std::size_t findLength, std::size_t replacementLength) {
  ReplacePlan plan;
  plan.findLength = findLength;
  plan.replacementLength = replacementLength;
  return plan;
}

enum class Kind {
  Allocation,  ///< a size to allocate or write: past std::size_t, the out-of-memory refusal
  Bound,       ///< a limit: past std::size_t, the largest value
};

struct SizeCase {
  const char* name;
  std::function<std::size_t()> size;
  /// The true size where 64 bits hold it; none where they do not.
  std::optional<std::uint64_t> exact;
  Kind kind;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class Sizes : public testing::TestWithParam<SizeCase> {};

TEST_P(Sizes, AreExactOrRefusedNeverWrapped) {
  const SizeCase& c = GetParam();
  if (c.exact && *c.exact <= kMax) {
    EXPECT_EQ(c.size(), *c.exact);
  } else if (c.kind == Kind::Bound) {
    EXPECT_EQ(c.size(), kMax);
  } else {
    try {
      const std::size_t size = c.size();
      FAIL() << "no refusal, but " << size;
    } catch (const OutOfMemory& e) {
      EXPECT_STREQ(e.what(), "не хватает памяти для такого длинного текста");
    }
  }
}

const SizeCase kSizes[] = {
    // A text of 43,000 vowels with a syllable of 100,000: 4.3 billion bytes.
    {"InsertedLengthPast32Bits",
     [] {
       return InsertedLength(std::string(43000, Cp1251Of("а")[0]), 100000, InsertMode::VowelEcho);
     },
     43000 + std::uint64_t{43000} * 100001, Kind::Allocation},
    {"InsertedLengthPastSizeT",
     [] { return InsertedLength(Cp1251Of("аа"), kMax / 2, InsertMode::VowelEcho); }, std::nullopt,
     Kind::Allocation},
    {"InsertedLengthOfATemplateSyllableAsLongAsSizeT",
     [] { return InsertedLength(Cp1251Of("ба"), kMax, InsertMode::VowelTemplate); }, std::nullopt,
     Kind::Allocation},
    {"GrowthPerLetterPastSizeT", [] { return GrowthPerLetter(kMax, InsertMode::ConsonantEcho); },
     std::nullopt, Kind::Allocation},
    // 2^20 characters with a syllable of 4,094: each letter could become 4,096 units.
    {"MostUtf16OutputPast32Bits", [] { return EchoRewrite(4094)->MaxUtf16Output(1 << 20); },
     (std::uint64_t{1} << 32) + 8, Kind::Allocation},
    {"MostUtf8OutputPastSizeT", [] { return EchoRewrite(1)->MaxUtf8Output(kMax / 2); },
     std::nullopt, Kind::Allocation},
    // The same 2^20 characters without a vowel need only themselves.
    {"Utf16RoomOfATextWithoutVowels",
     [] { return EchoRewrite(4094)->Utf16Room(std::u16string(1 << 20, u'б')); }, (1 << 20) + 8,
     Kind::Allocation},
    {"Utf16RoomOfVowelsPast32Bits",
     [] { return EchoRewrite(4094)->Utf16Room(std::u16string(1 << 20, u'а')); },
     (std::uint64_t{1} << 32) + 8, Kind::Allocation},
    // 2^20 characters, each a find text of one that becomes 4,096.
    {"GrowthBoundPast32Bits",
     [] { return GrowthBound(Plan(1, 4096), 1 << 20, kInMemoryGrowthMargin); },
     (std::uint64_t{1} << 33) + kInMemoryGrowthMargin, Kind::Bound},
    {"GrowthBoundPastSizeT", [] { return GrowthBound(Plan(3, 7), kMax / 4, 0); }, std::nullopt,
     Kind::Bound},
    {"GrowthPerStretchOfAReplacementAsLongAsSizeT", [] { return GrowthPerStretch(Plan(2, kMax)); },
     kMax / 2 + 1, Kind::Bound},
    {"SizeSumPastSizeT", [] { return SizeSum(kMax, 1); }, std::nullopt, Kind::Allocation},
    {"SizeProductPastSizeT", [] { return SizeProduct(kMax / 2, 3); }, std::nullopt,
     Kind::Allocation},
};

INSTANTIATE_TEST_SUITE_P(Core, Sizes, testing::ValuesIn(kSizes),
                         [](const auto& info) { return std::string(info.param.name); });

// A text as long as std::size_t allows, which exists only as its length and one occurrence:
// enough of a target for the loop's own arithmetic.
class HugeText {
 public:
  HugeText(std::size_t length, std::size_t occurrence, const ReplacePlan& plan)
      : length_(length), occurrence_(occurrence), plan_(plan) {}

  std::size_t SelectionStart() const { return selectionStart_; }
  std::size_t SelectionLength() const { return selectionLength_; }
  std::size_t TextLength() const { return length_; }
  std::ptrdiff_t Find(std::size_t position, std::size_t length) const {
    if (!occurrence_ || *occurrence_ < position || *occurrence_ - position > length) return -1;
    return static_cast<std::ptrdiff_t>(*occurrence_);
  }
  void Focus() {}
  void Select(std::size_t position, std::size_t length) {
    selectionStart_ = position;
    selectionLength_ = length;
  }
  void Paste() {
    length_ = length_ - plan_.findLength + plan_.replacementLength;
    selectionStart_ += plan_.replacementLength;
    selectionLength_ = 0;
    occurrence_.reset();
  }

 private:
  std::size_t length_;
  std::optional<std::size_t> occurrence_;
  ReplacePlan plan_;
  std::size_t selectionStart_ = 0;
  std::size_t selectionLength_ = 0;
};

static_assert(ReplaceTarget<HugeText>);

// The work allowance grows with the text: for one a quarter as long as std::size_t counts,
// with a replacement eight times the find text, it passes 64 bits, and must not wrap to
// an allowance too small for the one occurrence far into the text.
TEST(ReplaceAll, AWorkAllowancePast64BitsStillReachesAFarOccurrence) {
  const ReplacePlan plan = Plan(1, 8);
  HugeText text(kMax / 4, kMax / 8, plan);
  EXPECT_EQ(ReplaceAll(text, plan), 1u);
  EXPECT_EQ(text.TextLength(), kMax / 4 + 7);
}

}  // namespace
}  // namespace slovokrut
