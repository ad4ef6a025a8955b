/*
 * Turns an encoded syllable into its plain code page 1251 bytes, or throws an UnfitSyllable whose
 * UTF-8 message quotes the syllable and names the character that stopped it.
 */
#include "core/syllable_bytes.h"

#include <algorithm>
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
  // Each kOutsideByte stands for the next character outside the code page, when there is one.
  const bool anyOutside = !syllable.outside.empty();
  // A zero byte is looked for in every syllable; another byte that SyllableMayHold refuses counts
  // only when characters were kept aside, so outside.front() below is not read from an empty
  // string.
  const auto unfit = std::find_if(
      syllable.bytes.begin(), syllable.bytes.end(),
      [anyOutside](char c) { return !SyllableMayHold(c) && (c == '\0' || anyOutside); });
  if (unfit == syllable.bytes.end()) return std::move(syllable.bytes);
  // The bytes are moved out only on success, so the message can still be made from them.
  const char32_t character = *unfit == '\0' ? U'\0' : syllable.outside.front();
  throw UnfitSyllable(Cp1251ToUtf8(syllable.bytes, syllable.outside), character);
}

}  // namespace slovokrut
