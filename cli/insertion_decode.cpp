#include "cli/insertion_decode.h"

#include <cstring>
#include <string_view>

#include "cli/cli_error.h"
#include "cli/utf8_codec.h"

namespace slovokrut::cli {

InsertionDecode::InsertionDecode(InsertMode mode, std::string syllable)
    : mode_(mode), between_(std::move(syllable)) {
  // Every matched letter is followed by `step` inserted bytes: the first step - 1 bytes of
  // the syllable, then the letter again. A step of 0 inserts nothing, not even the letter.
  const int step = StepFor(between_.size(), mode);
  insertsNothing_ = step == 0;
  between_.resize(step > 0 ? static_cast<std::size_t>(step - 1) : 0);
}

void InsertionDecode::Apply(std::string& line) {
  if (insertsNothing_) return;
  const std::size_t n = line.size();
  const std::size_t k = between_.size();
  char* text = line.data();
  // The result is never longer than what has been read, so it is written over the line.
  std::size_t out = 0;
  for (std::size_t i = 0; i < n;) {
    const char c = text[i];
    text[out++] = c;
    if (!IsMatched(static_cast<unsigned char>(c), mode_)) {
      ++i;
      continue;
    }
    if (n - i - 1 < k + 1 || std::memcmp(text + i + 1, between_.data(), k) != 0 ||
        text[i + 1 + k] != c) {
      const std::string letter = Cp1251ToUtf8(std::string_view(&c, 1));
      throw LineError("столбец " + std::to_string(i + 1),
                      "за буквой «" + letter + "» должно идти «" + Cp1251ToUtf8(between_) + letter +
                          "»: это не текст, зашифрованный этим режимом и слогом");
    }
    i += k + 2;
  }
  line.resize(out);
}

}  // namespace slovokrut::cli
