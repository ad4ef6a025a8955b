#include "core/words/sentence.h"

#include "core/text/case_fold.h"
#include "core/text/utf8.h"

namespace slovokrut {
namespace {

// The marks after which no full stop is added; each is one character of the Basic
// Multilingual Plane, one UTF-16 unit.
constexpr std::u16string_view kNoFullStopAfter = u".!?…,;:- \t\n";

}  // namespace

std::string Sentence(std::string_view words) {
  std::string sentence(words);
  if (sentence.empty()) return sentence;
  char32_t first = 0;
  const std::size_t length = DecodeUtf8Sequence(sentence, first);
  if (const char32_t capital = CapitalOf(first); length != 0 && capital != first) {
    sentence.replace(0, length, EncodeUtf8(capital));
  }
  for (const char16_t mark : kNoFullStopAfter) {
    if (sentence.ends_with(EncodeUtf8(mark))) return sentence;
  }
  return sentence + '.';
}

std::u16string Sentence(std::u16string_view words) {
  std::u16string sentence(words);
  if (sentence.empty()) return sentence;
  sentence.front() = static_cast<char16_t>(CapitalOf(sentence.front()));
  if (kNoFullStopAfter.find(sentence.back()) != std::u16string_view::npos) return sentence;
  return sentence + u'.';
}

}  // namespace slovokrut
