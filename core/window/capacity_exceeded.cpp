/*
 * Builds the Russian wording for a text too long for its buffer and keeps the numbers beside it.
 * One constructor words a refusal from lengths alone, the other quotes the syllable itself.
 */
#include "core/window/capacity_exceeded.h"

#include <string>

#include "core/text/cp1251.h"
#include "core/words/printable.h"

namespace slovokrut::window {
namespace {

// A syllable far past the limit is quoted by its start, so that the message stays readable.
constexpr std::size_t kQuotedCharacters = 40;

std::string CapacityWords(CapacityExceeded::Text text, std::size_t length, std::size_t limit) {
  std::string what;
  switch (text) {
    case CapacityExceeded::Text::Line:
      what = "в ней ";
      break;
    case CapacityExceeded::Text::Result:
      what = "после преобразования в строке было бы ";
      break;
    case CapacityExceeded::Text::Syllable:
      what = "в слоге ";
      break;
  }
  return what + CharacterCountPhrase(length) + ", а помещается не больше " + std::to_string(limit);
}

std::string SyllableWords(std::string_view syllable, std::size_t limit) {
  // Decided on the source bytes, not on the printed form, which escapes can make longer than 40
  // characters.
  const bool cut = syllable.size() > kQuotedCharacters;
  // Code page 1251 has one byte for each character.
  const std::string start = Cp1251ToUtf8(syllable.substr(0, kQuotedCharacters));
  // The ellipsis stands inside the quotes and only when something was dropped: 40 bytes are shown
  // whole, 41 are cut.
  return "слог «" + Printable(start) + (cut ? "…" : "") + "» длиннее " +
         CharacterCountPhrase(limit) + ": укоротите его";
}

}  // namespace

CapacityExceeded::CapacityExceeded(Text text, std::size_t length, std::size_t limit,
                                   std::size_t line)
    : TransformError(CapacityWords(text, length, limit), line),
      text_(text),
      length_(length),
      limit_(limit) {}

// Only the length is kept as data; the syllable's own bytes survive just in the message.
CapacityExceeded::CapacityExceeded(std::string_view syllable, std::size_t limit, std::size_t line)
    : TransformError(SyllableWords(syllable, limit), line),
      text_(Text::Syllable),
      length_(syllable.size()),
      limit_(limit) {}

}  // namespace slovokrut::window
