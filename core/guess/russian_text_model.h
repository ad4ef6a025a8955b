#pragma once

// How probable a text is as Russian prose, by the model of core/guess/russian_model_data.h: the
// natural logarithm of the probability that the prose has the text's words and word breaks
// in this order. A word is a run of Russian letters, its case folded; its probability is a
// mix of the word list's (when it is listed) and the letter trigrams' within it, and of how
// often it came among the last words of the text: a text repeats its own words, a table or a
// list its phrases. A run of anything else is a word break, whose characters after the first
// count by how often a break goes on; the text starts and ends at a break.

#include <array>
#include <string_view>

#include "core/games/substitute_letters.h"

namespace slovokrut {

/// Texts as they read through one table, for scoring many texts alike.
class RussianReading {
 public:
  explicit RussianReading(const SubstitutionTable& table);

  /// The log-probability of `text` as it reads through the table.
  double LogLikelihood(std::string_view text) const;

 private:
  std::array<unsigned char, 256> symbol_{};  // 0 for a break, 1 to 33 for a letter
  std::array<unsigned char, 256> small_{};   // the letter as the word list has it
};

/// The log-probability of `text` as it reads through `table`, each byte looked up once.
double RussianLogLikelihood(std::string_view text, const SubstitutionTable& table);

/// The log-probability of `text` as it stands.
double RussianLogLikelihood(std::string_view text);

}  // namespace slovokrut
