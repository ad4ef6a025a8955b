#include "core/russian_letter_model.h"

#include <array>
#include <cmath>

#include "core/letters.h"
#include "core/russian_letter_pairs.h"

namespace slovokrut {
namespace {

using LogTable = std::array<std::array<float, kLetterSymbols>, kLetterSymbols>;

// Half a count for every pair, so that a pair the prose never had is rare rather than
// impossible: a name or a typo may have it.
constexpr double kUnseen = 0.5;

struct LogTables {
  LogTable letters;  // every row the same: the letter's own frequency
  LogTable pairs;
  double further = 0;  // a word break's character after its first
};

LogTables MakeLogTables() {
  LogTables t{};
  std::array<double, kLetterSymbols> after{};  // how often each symbol comes, after anything
  double total = 0;
  for (int a = 0; a < kLetterSymbols; ++a) {
    double row = 0;
    for (int b = 0; b < kLetterSymbols; ++b) row += kRussianLetterPairs[a][b];
    for (int b = 0; b < kLetterSymbols; ++b) {
      const double count = kRussianLetterPairs[a][b];
      t.pairs[a][b] =
          static_cast<float>(std::log((count + kUnseen) / (row + kUnseen * kLetterSymbols)));
      after[b] += count;
      total += count;
    }
  }
  double breaks = 0;
  for (int a = 1; a < kLetterSymbols; ++a) breaks += kRussianLetterPairs[a][0];
  t.further = std::log(kRussianFurtherNonLetters / (kRussianFurtherNonLetters + breaks));
  for (int b = 0; b < kLetterSymbols; ++b) {
    const auto p =
        static_cast<float>(std::log((after[b] + kUnseen) / (total + kUnseen * kLetterSymbols)));
    for (int a = 0; a < kLetterSymbols; ++a) t.letters[a][b] = p;
  }
  return t;
}

const LogTables& Tables() {
  static const LogTables tables = MakeLogTables();
  return tables;
}

}  // namespace

double RussianLogLikelihood(std::string_view text, LetterModel model,
                            const SubstitutionTable& table) {
  const LogTables& tables = Tables();
  const LogTable& log = model == LetterModel::Letters ? tables.letters : tables.pairs;
  std::array<unsigned char, 256> symbol{};
  for (int b = 0; b < 256; ++b) symbol[b] = static_cast<unsigned char>(AlphabetPosition(table[b]));
  double sum = 0;
  std::size_t further = 0;
  int previous = 0;
  for (const char c : text) {
    const int s = symbol[static_cast<unsigned char>(c)];
    if (s == 0 && previous == 0) {
      ++further;
      continue;
    }
    sum += log[previous][s];
    previous = s;
  }
  if (previous != 0) sum += log[previous][0];
  return sum + static_cast<double>(further) * tables.further;
}

double RussianLogLikelihood(std::string_view text, LetterModel model) {
  return RussianLogLikelihood(text, model, IdentityTable());
}

}  // namespace slovokrut
