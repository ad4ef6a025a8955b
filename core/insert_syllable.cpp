#include "core/insert_syllable.h"

#include <cstring>
#include <string>

#include "core/transform_error.h"

namespace slovokrut {

int step = 0;

void OpenGap(char* buffer, std::size_t position, int count) {
  if (count <= 0) return;
  const std::size_t len = std::strlen(buffer);
  if (position > len) return;
  // Everything from position through the terminator moves, last byte first.
  std::memmove(buffer + position + count, buffer + position, len - position + 1);
}

int StepFor(std::size_t syllableLength, InsertMode mode) {
  const int n = static_cast<int>(syllableLength);
  return mode == InsertMode::VowelTemplate ? n : n + 1;
}

std::size_t InsertedLength(std::string_view text, std::size_t syllableLength, InsertMode mode) {
  std::size_t matched = 0;
  for (const char c : text) matched += IsMatched(static_cast<unsigned char>(c), mode);
  return text.size() + matched * static_cast<std::size_t>(StepFor(syllableLength, mode));
}

void InsertSyllable(char* buffer, std::size_t capacity, const char* syllable, InsertMode mode,
                    const TraceSink& trace) {
  const std::size_t syllableLength = std::strlen(syllable);
  step = StepFor(syllableLength, mode);

  const std::size_t len = strnlen(buffer, capacity);
  if (len == capacity) throw CapacityExceeded(len, capacity == 0 ? 0 : capacity - 1);
  const std::size_t grown = InsertedLength({buffer, len}, syllableLength, mode);
  if (grown + 1 > capacity) throw CapacityExceeded(grown, capacity - 1);

  std::string pieces;
  if (trace) {
    for (std::size_t i = 0; i < len; ++i) {
      if (IsMatched(static_cast<unsigned char>(buffer[i]), mode)) {
        pieces += ' ';
        pieces += buffer[i];
      }
    }
  }

  // Each matched letter L becomes L, then `step` bytes of the syllable, then L written over
  // the last of them: in VowelTemplate the syllable's last byte, in the echo modes the
  // syllable's terminator. Laying the text out from the end backwards moves every byte once,
  // and since only the original bytes are scanned, inserted ones are never examined.
  const auto s = static_cast<std::size_t>(step);
  std::size_t to = grown;
  buffer[to] = '\0';
  for (std::size_t from = len; from-- > 0;) {
    const char c = buffer[from];
    if (s > 0 && IsMatched(static_cast<unsigned char>(c), mode)) {
      to -= s + 1;
      buffer[to] = c;
      std::memcpy(buffer + to + 1, syllable, s - 1);
      buffer[to + s] = c;
    } else {
      buffer[--to] = c;
    }
  }
  if (!pieces.empty()) trace(pieces);
}

}  // namespace slovokrut
