/*
 * Checks a syllable already in code page 1251 and either hands back its bytes or throws, naming
 * whichever unfit character comes first. The refusal quotes the syllable turned back into UTF-8.
 */
#include "core/syllable_bytes.h"

#include <cstdio>

#include "core/printable.h"
#include "core/utf8.h"

namespace slovokrut {
namespace {

std::string UnfitSyllableWords(std::string_view syllable, char32_t character) {
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  const std::string start = "слог " + Quoted(syllable) + " не годится: ";
  if (character == U'\0') return start + "в нём нулевой символ (" + code + ")";
  return start + "знака " + Quoted(EncodeUtf8(character)) + " (" + code +
         ") нет в кодовой странице 1251";
}

}  // namespace

UnfitSyllable::UnfitSyllable(std::string_view syllable, char32_t character)
    : TransformError(UnfitSyllableWords(syllable, character)), character_(character) {}

std::string SyllableBytes(Cp1251Text syllable) {
  const std::size_t zero = syllable.bytes.find('\0');
  // The first unfit character in the syllable, whichever kind it is.
  std::size_t outside = std::string::npos;
  // Searched for only when `outside` holds something, so that a kOutsideByte in any other syllable
  // is not taken for an unfit character.
  if (!syllable.outside.empty()) outside = syllable.bytes.find(static_cast<char>(kOutsideByte));
  if (zero == std::string::npos && outside == std::string::npos) {
    return std::move(syllable.bytes);
  }
  // npos is the largest size, so a kind that is absent loses the comparison: zero at 1 against
  // npos names U+0000.
  const char32_t character = zero < outside ? U'\0' : syllable.outside.front();
  throw UnfitSyllable(Cp1251ToUtf8(syllable.bytes, syllable.outside), character);
}

}  // namespace slovokrut
