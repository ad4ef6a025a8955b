#include "core/guess/encoding_mistake.h"

#include <algorithm>

#include "core/text/cp1251.h"
#include "core/text/utf8.h"
#include "core/words/printable.h"

namespace slovokrut {
namespace {

// The bytes around a word's first character that Quoted shows, at most, on either side.
constexpr std::size_t kWordBytes = 4 * kQuotedCharacters;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Whether `tail`, of fewer than four bytes, is the start of a sequence cut short.
bool CutShort(std::string_view tail) {
  if (tail.empty() || tail.size() > 3) return tail.empty();
  const auto lead = static_cast<unsigned char>(tail.front());
  if (lead < 0xC2 || lead > 0xF4) return false;
  return std::all_of(tail.begin() + 1, tail.end(),
                     [](char c) { return IsUtf8Continuation(static_cast<unsigned char>(c)); });
}

}  // namespace

std::optional<std::string> Utf8ReadAsCp1251(std::string_view text) {
  const std::size_t wellFormed = WellFormedUtf8Length(text);
  if (!CutShort(text.substr(wellFormed))) return std::nullopt;
  const std::string_view utf8 = text.substr(0, wellFormed);
  const auto wide = std::find_if(utf8.begin(), utf8.end(),
                                 [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (wide == utf8.end()) return std::nullopt;
  // The word, between spaces or line breaks, cut at characters' starts.
  const auto at = static_cast<std::size_t>(wide - utf8.begin());
  std::size_t begin = at;
  while (begin > 0 && at - begin < kWordBytes && !IsSpace(utf8[begin - 1])) --begin;
  while (IsUtf8Continuation(static_cast<unsigned char>(utf8[begin]))) ++begin;
  std::size_t end = at;
  while (end < utf8.size() && end - at < kWordBytes && !IsSpace(utf8[end])) ++end;
  while (end < utf8.size() && IsUtf8Continuation(static_cast<unsigned char>(utf8[end]))) ++end;
  const std::string_view word = utf8.substr(begin, end - begin);
  return "Не угадать: это текст в UTF-8, прочитанный как cp1251: " + Quoted(Cp1251ToUtf8(word)) +
         " в нём — это " + Quoted(word);
}

}  // namespace slovokrut
