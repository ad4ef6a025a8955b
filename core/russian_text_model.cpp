#include "core/russian_text_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "core/letters.h"
#include "core/russian_model_data.h"

namespace slovokrut {
namespace {

struct Model {
  std::array<float, kLetterSymbols * kLetterSymbols * kLetterSymbols> trigrams{};
  double further = 0;    // a word break's character after its first
  double wordStart = 0;  // a word after a break's first character
  double listed = 0;     // a listed word, on top of its own log
  double spelled = 0;    // a word spelled out by the trigrams, on top of theirs
};

Model MakeModel() {
  Model m;
  for (std::size_t i = 0; i < m.trigrams.size(); ++i) {
    m.trigrams[i] = static_cast<float>(-kRussianLogStep * kRussianTrigrams[i]);
  }
  const double breaks = kRussianWordBreaks;
  m.further = std::log(kRussianFurtherNonLetters / (kRussianFurtherNonLetters + breaks));
  m.wordStart = std::log(breaks / (kRussianFurtherNonLetters + breaks));
  m.listed = std::log(kRussianWordCoverage);
  m.spelled = std::log(1 - kRussianWordCoverage);
  return m;
}

const Model& TheModel() {
  static const Model model = MakeModel();
  return model;
}

constexpr std::uint32_t kFnvBasis = 0x811C9DC5u;
constexpr std::uint32_t kFnvPrime = 0x01000193u;

// -log of the listed word's share, or a negative number for a word the list lacks.
int ListedLog(std::uint32_t print) {
  const std::uint32_t* end = kRussianWordPrints + kRussianWordCount;
  const std::uint32_t* found = std::lower_bound(kRussianWordPrints, end, print);
  if (found == end || *found != print) return -1;
  return kRussianWordLogs[found - kRussianWordPrints];
}

// log(e^a + e^b)
double LogSum(double a, double b) {
  const double high = std::max(a, b);
  return high + std::log1p(std::exp(std::min(a, b) - high));
}

}  // namespace

RussianReading::RussianReading(const SubstitutionTable& table) {
  for (int b = 0; b < 256; ++b) {
    const unsigned char c = table[b];
    symbol_[b] = static_cast<unsigned char>(AlphabetPosition(c));
    if (symbol_[b] != 0) {
      const unsigned char lower = InCase(c, LetterCase::Lower);
      small_[b] = lower == 0xB8 ? 0xE5 : lower;  // Ё as Е
    }
  }
}

double RussianReading::LogLikelihood(std::string_view text) const {
  const Model& model = TheModel();
  const auto& symbol = symbol_;
  const auto& small = small_;
  double sum = 0;
  // The text starts at a break, past its first character.
  std::size_t further = 0;
  std::size_t words = 0;
  int a = 0;
  int b = 0;
  double spelled = 0;
  std::uint32_t print = kFnvBasis;
  const auto endWord = [&] {
    spelled += model.trigrams[(a * kLetterSymbols + b) * kLetterSymbols];
    const int listed = ListedLog(print);
    const double word = model.spelled + spelled;
    sum += listed < 0 ? word : LogSum(word, model.listed - kRussianLogStep * listed);
    ++words;
  };
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const int s = symbol[byte];
    if (s == 0) {
      if (b != 0) {
        endWord();
        a = b = 0;
        spelled = 0;
        print = kFnvBasis;
      } else {
        ++further;
      }
      continue;
    }
    spelled += model.trigrams[(a * kLetterSymbols + b) * kLetterSymbols + s];
    print = (print ^ small[byte]) * kFnvPrime;
    a = b;
    b = s;
  }
  if (b != 0) endWord();
  return sum + static_cast<double>(further) * model.further +
         static_cast<double>(words) * model.wordStart;
}

double RussianLogLikelihood(std::string_view text, const SubstitutionTable& table) {
  return RussianReading(table).LogLikelihood(text);
}

double RussianLogLikelihood(std::string_view text) {
  return RussianLogLikelihood(text, IdentityTable());
}

}  // namespace slovokrut
