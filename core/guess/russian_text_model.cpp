#include "core/guess/russian_text_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/guess/russian_model_data.h"
#include "core/text/letters.h"

namespace slovokrut {
namespace {

struct Model {
  std::array<float, kLetterSymbols * kLetterSymbols * kLetterSymbols> trigrams{};
  double further = 0;    // a word break's character after its first
  double wordStart = 0;  // a word after a break's first character
  double listed = 0;     // a listed word, on top of its own log
  double spelled = 0;    // a word spelled out by the trigrams, on top of theirs
  double recent = 0;     // a word taken again from the text's last words
  double notRecent = 0;  // a word by the word list or the trigrams
};

// The last words of a text, which make a word likelier to come again.
struct RecentWords {
  static constexpr std::size_t kWords = 32;
  std::array<std::uint32_t, kWords> prints{};
  std::size_t count = 0;  // of words seen, of which the last kWords are kept
};

// How often a word of prose is one of its last words again, rather than drawn afresh.
constexpr double kRepeated = 0.1;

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
  m.recent = std::log(kRepeated);
  m.notRecent = std::log(1 - kRepeated);
  return m;
}

const Model& TheModel() {
  static const Model model = MakeModel();
  return model;
}

constexpr std::uint32_t kFnvBasis = 0x811C9DC5u;
constexpr std::uint32_t kFnvPrime = 0x01000193u;

// The word list as an open-addressed table, a fingerprint's slot found in a probe or two.
struct WordTable {
  std::size_t mask = 0;  // slots - 1; the slots are at least twice the words
  std::vector<std::uint32_t> prints;
  std::vector<std::int16_t> logs;  // -1: an empty slot

  WordTable() {
    std::size_t slots = 1;
    while (slots < 2 * kRussianWordCount) slots *= 2;
    mask = slots - 1;
    prints.assign(slots, 0);
    logs.assign(slots, -1);
    std::uint32_t print = 0;
    for (std::size_t w = 0; w < kRussianWordCount; ++w) {
      print += kRussianWordPrintSteps[w];
      std::size_t slot = print & mask;
      while (logs[slot] >= 0) slot = (slot + 1) & mask;
      prints[slot] = print;
      logs[slot] = kRussianWordLogs[w];
    }
  }

  // -log of the listed word's share in steps, or -1 for a word the list lacks.
  int Find(std::uint32_t print) const {
    for (std::size_t slot = print & mask;; slot = (slot + 1) & mask) {
      if (logs[slot] < 0 || prints[slot] == print) return logs[slot];
    }
  }
};

const WordTable& Words() {
  static const WordTable words;
  return words;
}

// log(e^a + e^b), to well within the table's steps.
double LogSum(double a, double b) {
  const double high = std::max(a, b);
  const double low = std::min(a, b);
  return high - low > 30 ? high : high + std::log1p(std::exp(low - high));
}

// A word's log-probability, given the trigrams' for its letters, its fingerprint and the words
// before it, which it joins.
double WordLogLikelihood(double spelled, std::uint32_t print, RecentWords& recent) {
  const Model& model = TheModel();
  const int listed = Words().Find(print);
  const double word = model.spelled + spelled;
  const double known = listed < 0 ? word : LogSum(word, model.listed - kRussianLogStep * listed);
  const std::size_t kept = std::min(recent.count, RecentWords::kWords);
  const auto again = static_cast<double>(
      std::count(recent.prints.begin(), recent.prints.begin() + static_cast<long>(kept), print));
  recent.prints[recent.count % RecentWords::kWords] = print;
  ++recent.count;
  if (again == 0) return model.notRecent + known;
  return LogSum(model.notRecent + known,
                model.recent + std::log(again / static_cast<double>(kept)));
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
  RecentWords recent;
  double sum = 0;
  // The text starts at a break, past its first character.
  std::size_t further = 0;
  int a = 0;
  int b = 0;
  float spelled = 0;
  std::uint32_t print = kFnvBasis;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    const int s = symbol_[byte];
    if (s == 0) {
      if (b != 0) {
        sum += WordLogLikelihood(
            spelled + model.trigrams[(a * kLetterSymbols + b) * kLetterSymbols], print, recent);
        a = b = 0;
        spelled = 0;
        print = kFnvBasis;
      } else {
        ++further;
      }
      continue;
    }
    spelled += model.trigrams[(a * kLetterSymbols + b) * kLetterSymbols + s];
    print = (print ^ small_[byte]) * kFnvPrime;
    a = b;
    b = s;
  }
  if (b != 0) {
    sum += WordLogLikelihood(spelled + model.trigrams[(a * kLetterSymbols + b) * kLetterSymbols],
                             print, recent);
  }
  return sum + static_cast<double>(further) * model.further +
         static_cast<double>(recent.count) * model.wordStart;
}

double RussianLogLikelihood(std::string_view text, const SubstitutionTable& table) {
  return RussianReading(table).LogLikelihood(text);
}

double RussianLogLikelihood(std::string_view text) {
  return RussianLogLikelihood(text, IdentityTable());
}

}  // namespace slovokrut
