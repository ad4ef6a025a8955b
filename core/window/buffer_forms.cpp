#include "core/window/buffer_forms.h"

#include <cstring>
#include <string>

#include "core/window/capacity_exceeded.h"

namespace slovokrut::window {

std::size_t InsertSyllable(char* buffer, std::size_t capacity, const char* syllable,
                           InsertMode mode, const TraceSink& trace) {
  const std::string_view syllableText(syllable);
  const std::size_t len = strnlen(buffer, capacity);
  if (len == capacity) {
    throw CapacityExceeded(CapacityExceeded::Text::Result, len, capacity == 0 ? 0 : capacity - 1);
  }
  const std::size_t grown = InsertedLength({buffer, len}, syllableText.size(), mode);
  if (grown >= capacity) {
    throw CapacityExceeded(CapacityExceeded::Text::Result, grown, capacity - 1);
  }

  std::string pieces;
  if (trace) {
    for (std::size_t i = 0; i < len; ++i) {
      if (IsMatched(static_cast<unsigned char>(buffer[i]), mode)) {
        pieces += ' ';
        pieces += buffer[i];
      }
    }
  }

  buffer[grown] = '\0';
  InsertSyllableInPlace(buffer, len, grown, syllableText, mode);
  if (!pieces.empty()) trace(pieces);
  return GrowthPerLetter(syllableText.size(), mode);
}

void InsertionDecode(char* buffer, const char* syllable, InsertMode mode) {
  buffer[slovokrut::InsertionDecode(buffer, std::strlen(buffer), syllable, mode)] = '\0';
}

void SubstituteLetters(char* buffer, const SubstitutionTable& table) {
  for (char* p = buffer; *p != '\0'; ++p) {
    *p = static_cast<char>(table[static_cast<unsigned char>(*p)]);
  }
}

}  // namespace slovokrut::window
