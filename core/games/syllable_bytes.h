#pragma once

// What a syllable of the insertions may hold: any character code page 1251 has a byte for,
// but for U+0000, which would end the syllable early in the window's zero-terminated
// buffer, and a line break, since a game works within a line. Every front end takes its
// syllable through here, so that each refuses the same syllables in the same words.

#include <string>
#include <string_view>

#include "core/text/cp1251.h"
#include "core/words/transform_error.h"

namespace slovokrut {

/// A syllable the insertions cannot take, naming the first character that makes it so.
class UnfitSyllable : public TransformError {
 public:
  /// `syllable` in UTF-8, as the user wrote it.
  UnfitSyllable(std::string_view syllable, char32_t character);

  char32_t character() const { return character_; }

 private:
  char32_t character_;
};

/// Whether a syllable may hold `byte` of code page 1251 text, where kOutsideByte stands for a
/// character the code page cannot hold.
inline bool SyllableMayHold(char byte) {
  return byte != '\0' && byte != '\n' && byte != '\r' && byte != static_cast<char>(kOutsideByte);
}

/// The bytes of `syllable`, taken into code page 1251 by the front end; throws UnfitSyllable
/// when it holds a byte SyllableMayHold refuses.
std::string SyllableBytes(Cp1251Text syllable);

/// The words for a text (UTF-8) named by `what` («слог», «искомый текст») that holds
/// `character`, which code page 1251 cannot hold: "ЧТО «ТЕКСТ» не годится: знака «☺»
/// (U+263A) нет в кодовой странице 1251".
std::string OutsideCodePageWords(std::string_view what, std::string_view text, char32_t character);

}  // namespace slovokrut
