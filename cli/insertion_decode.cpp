#include "cli/insertion_decode.h"

#include <cstring>
#include <string_view>

#include "cli/cli_error.h"
#include "cli/utf8_codec.h"
#include "core/letters.h"

namespace slovokrut::cli {
namespace {

bool Matches(unsigned char c, InsertMode mode) {
  return mode == InsertMode::ConsonantEcho ? IsConsonant(c) : IsVowel(c);
}

}  // namespace

InsertionDecode::InsertionDecode(InsertMode mode, std::string syllable)
    : mode_(mode), between_(std::move(syllable)) {
  // The template puts the syllable without its last byte between the letter and its
  // repetition; an empty syllable there inserts nothing at all, not even the repetition.
  insertsNothing_ = mode == InsertMode::VowelTemplate && between_.empty();
  if (mode == InsertMode::VowelTemplate && !between_.empty()) between_.pop_back();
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
    if (!Matches(static_cast<unsigned char>(c), mode_)) {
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
