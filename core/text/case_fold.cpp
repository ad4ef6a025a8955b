#include "core/text/case_fold.h"

#include <array>

#include "core/text/cp1251.h"
#include "core/text/letters.h"

namespace slovokrut {
namespace {

std::array<unsigned char, 256> BuildFold() {
  std::array<unsigned char, 256> fold{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<unsigned char>(b);
    fold[b] =
        c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : InCase(c, LetterCase::Lower);
  }
  return fold;
}

std::array<char16_t, 0x460> BuildUnitFold(const std::array<unsigned char, 256>& byteFold) {
  std::array<char16_t, 0x460> fold{};
  for (std::size_t u = 0; u < fold.size(); ++u) fold[u] = static_cast<char16_t>(u);
  for (int b = 0; b < 256; ++b) {
    if (b == kOutsideByte) continue;
    const char32_t c = Cp1251ToUnicode(static_cast<unsigned char>(b));
    if (c < fold.size()) fold[c] = static_cast<char16_t>(Cp1251ToUnicode(byteFold[b]));
  }
  return fold;
}

// The fold run backwards.
std::array<char16_t, 0x460> BuildCapitals(const std::array<char16_t, 0x460>& fold) {
  std::array<char16_t, 0x460> capitals{};
  for (std::size_t u = 0; u < capitals.size(); ++u) capitals[u] = static_cast<char16_t>(u);
  for (std::size_t u = 0; u < fold.size(); ++u) {
    if (fold[u] != u) capitals[fold[u]] = static_cast<char16_t>(u);
  }
  return capitals;
}

// The fold run backwards, every character or byte that folds to each.
template <std::size_t N, typename Fold>
struct Unfold {
  std::array<CaseForms, N> forms{};
  bool closed = true;  // everything folds to something in the table

  explicit Unfold(const Fold& fold) {
    for (std::size_t c = 0; c < N; ++c) {
      const std::size_t f = fold[c];
      if (f >= N) {
        closed = false;
        continue;
      }
      CaseForms& to = forms[f];
      if (to.count < 2) to.forms[to.count] = static_cast<char32_t>(c);
      if (to.count < 3) ++to.count;
    }
  }
};

}  // namespace

// In this order: the characters' fold is made from the bytes'.
const std::array<unsigned char, 256> detail::kFoldedByte = BuildFold();
const std::array<char16_t, 0x460> detail::kFoldedUnit = BuildUnitFold(detail::kFoldedByte);

char32_t CapitalOf(char32_t c) {
  static const std::array<char16_t, 0x460> kCapitals = BuildCapitals(detail::kFoldedUnit);
  return c < kCapitals.size() ? kCapitals[c] : c;
}

CaseForms FormsFoldingTo(char32_t folded) {
  static const Unfold<0x460, std::array<char16_t, 0x460>> kUnfold(detail::kFoldedUnit);
  if (folded < 0x460) return kUnfold.forms[folded];
  // Past the table every character is its own small form, and its only one unless something
  // in the table folds out of it.
  return kUnfold.closed ? CaseForms{{folded, folded}, 1} : CaseForms{{folded, folded}, 3};
}

CaseForms FormsFoldingTo(unsigned char folded) {
  static const Unfold<256, std::array<unsigned char, 256>> kUnfold(detail::kFoldedByte);
  return kUnfold.forms[folded];
}

}  // namespace slovokrut
