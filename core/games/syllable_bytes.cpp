/*
 * Checks a syllable held as code page 1251 bytes and either hands the bytes back or throws an
 * error whose Russian message quotes the syllable and names the first character that rules it out.
 */
#include "core/games/syllable_bytes.h"

#include <algorithm>
#include <cstdio>

#include "core/text/utf8.h"
#include "core/words/printable.h"

namespace slovokrut {
namespace {

std::string CodeOf(char32_t character) {
  // Room for "U+", the eight hex digits a 32-bit value can need and the terminator, 11 bytes;
  // short values are padded to four digits, so a line feed gives U+000A.
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(character));
  return code;
}

std::string UnfitStart(std::string_view what, std::string_view text) {
  return std::string(what) + " " + Quoted(text) + " не годится: ";
}

std::string UnfitSyllableWords(std::string_view syllable, char32_t character) {
  const char* held = nullptr;
  switch (character) {
    case U'\0':
      held = "нулевой символ";
      break;
    case U'\n':
      held = "перевод строки";
      break;
    case U'\r':
      held = "возврат каретки";
      break;
    default:
      return OutsideCodePageWords("слог", syllable, character);
  }
  return UnfitStart("слог", syllable) + "в нём " + held + " (" + CodeOf(character) + ")";
}

}  // namespace

UnfitSyllable::UnfitSyllable(std::string_view syllable, char32_t character)
    : TransformError(UnfitSyllableWords(syllable, character)), character_(character) {}

std::string SyllableBytes(Cp1251Text syllable) {
  // Each kOutsideByte stands for the next character outside the code page, when there is one.
  const bool anyOutside = !syllable.outside.empty();
  const auto unfit =
      std::find_if(syllable.bytes.begin(), syllable.bytes.end(), [anyOutside](char c) {
        // With `outside` empty, a kOutsideByte is let through as an ordinary byte.
        return !SyllableMayHold(c) && (c != static_cast<char>(kOutsideByte) || anyOutside);
      });
  // A member of a parameter is not moved implicitly on return; without std::move the bytes would
  // be copied.
  if (unfit == syllable.bytes.end()) return std::move(syllable.bytes);
  // The search stops at the first unfit byte, so no kOutsideByte precedes this one and its
  // character is the front of `outside`.
  const char32_t character = *unfit == static_cast<char>(kOutsideByte)
                                 ? syllable.outside.front()
                                 : static_cast<char32_t>(static_cast<unsigned char>(*unfit));
  throw UnfitSyllable(Cp1251ToUtf8(syllable.bytes, syllable.outside), character);
}

std::string OutsideCodePageWords(std::string_view what, std::string_view text, char32_t character) {
  return UnfitStart(what, text) + "знака " + Quoted(EncodeUtf8(character)) + " (" +
         CodeOf(character) + ") нет в кодовой странице 1251";
}

}  // namespace slovokrut
