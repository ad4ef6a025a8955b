/*
 * Runs the games inside a caller's fixed buffer, checking that the result fits before a byte
 * changes.
 */
#include "core/window/buffer_forms.h"

#include <string>

#include "core/window/capacity_exceeded.h"

namespace slovokrut::window {

BufferText InsertSyllable(char* buffer, std::size_t length, std::size_t capacity,
                          std::string_view syllable, InsertMode mode, const TraceSink& trace) {
  if (length >= capacity) {
    // With a capacity of 0 the limit is given as 0, since 0 - 1 would wrap round.
    throw CapacityExceeded(CapacityExceeded::Text::Result, length,
                           capacity == 0 ? 0 : capacity - 1);
  }
  const std::size_t grown = InsertedLength({buffer, length}, syllable.size(), mode);
  // Equality is refused too, because the closing zero needs a byte: a capacity of 500 takes 499.
  if (grown >= capacity) {
    throw CapacityExceeded(CapacityExceeded::Text::Result, grown, capacity - 1);
  }

  // The matched letters are collected now, while the buffer still holds the source text.
  std::string pieces;
  if (trace) {
    for (std::size_t i = 0; i < length; ++i) {
      if (IsMatched(static_cast<unsigned char>(buffer[i]), mode)) {
        pieces += ' ';
        pieces += buffer[i];
      }
    }
  }

  buffer[grown] = '\0';
  InsertSyllableInPlace(buffer, length, grown, syllable, mode);
  // A text without matched letters makes no call.
  if (!pieces.empty()) trace(pieces);
  return {grown, GrowthPerLetter(syllable.size(), mode)};
}

void SubstituteLetters(char* buffer, std::size_t length, const SubstitutionTable& table) {
  for (char* p = buffer; p != buffer + length; ++p) {
    *p = static_cast<char>(table[static_cast<unsigned char>(*p)]);
  }
}

}  // namespace slovokrut::window
