#include "core/games/insert_syllable.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/kernels/byte_kernels.h"
#include "core/text/checked_size.h"
#include "core/text/cp1251.h"
#include "core/words/printable.h"
#include "core/words/transform_error.h"

namespace slovokrut {

namespace {

// Lays out the `length` bytes of `text` as `grown` bytes in place, each matched letter L as
// L, `between`, L: in VowelTemplate `between` is the syllable without its last byte, in the
// echo modes the whole syllable. Laying the text out from the end backwards moves every byte
// once, and since only the original bytes are scanned, inserted ones are never examined.
void LayOut(char* text, std::size_t length, std::size_t grown, std::string_view between,
            InsertMode mode) {
  const std::size_t k = between.size();
  std::size_t to = grown;
  for (std::size_t from = length; from-- > 0;) {
    const char c = text[from];
    if (IsMatched(static_cast<unsigned char>(c), mode)) {
      to -= k + 2;
      text[to] = c;
      std::memcpy(text + to + 1, between.data(), k);
      text[to + k + 1] = c;
    } else {
      text[--to] = c;
    }
  }
}

// A syllable is a few bytes, compared here rather than through a call of memcmp.
bool StartsWith(const char* text, std::string_view prefix) {
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (text[i] != prefix[i]) return false;
  }
  return true;
}

}  // namespace

std::size_t GrowthPerLetter(std::size_t syllableLength, InsertMode mode) {
  return mode == InsertMode::VowelTemplate ? syllableLength : SizeSum(syllableLength, 1);
}

std::size_t InsertedLength(std::string_view text, std::size_t syllableLength, InsertMode mode) {
  std::size_t matched = 0;
  for (const char c : text) matched += IsMatched(static_cast<unsigned char>(c), mode);
  return SizeSum(text.size(), SizeProduct(matched, GrowthPerLetter(syllableLength, mode)));
}

void InsertSyllableInPlace(char* text, std::size_t length, std::size_t grown,
                           std::string_view syllable, InsertMode mode) {
  const std::size_t s = GrowthPerLetter(syllable.size(), mode);
  // A step of 0 inserts nothing, not even the letter again.
  if (s == 0) return;
  LayOut(text, length, grown, syllable.substr(0, s - 1), mode);
}

void InsertSyllable(std::string& text, std::string_view syllable, InsertMode mode) {
  const std::size_t length = text.size();
  const std::size_t grown = InsertedLength(text, syllable.size(), mode);
  ResizeText(text, grown);
  InsertSyllableInPlace(text.data(), length, grown, syllable, mode);
}

std::size_t InsertSyllableInto(std::string_view text, std::string_view syllable, InsertMode mode,
                               char* out, std::size_t room, std::size_t& produced) {
  const std::size_t s = GrowthPerLetter(syllable.size(), mode);
  // A step of 0 inserts nothing, not even the letter again.
  if (s == 0) {
    const std::size_t done = std::min(text.size(), room);
    std::copy_n(text.data(), done, out);
    produced = done;
    return done;
  }
  const std::string_view between = syllable.substr(0, s - 1);
  static const ByteSet kVowels = ByteSet::Where(IsVowel);
  static const ByteSet kConsonants = ByteSet::Where(IsConsonant);
  const ByteSet& matched = mode == InsertMode::ConsonantEcho ? kConsonants : kVowels;
  if (between.size() <= kMaxBetween) {
    return InsertAfterBytes(text, matched, between, out, room, produced);
  }
  return plain::InsertAfterBytes(text, matched, between, out, room, produced);
}

std::size_t InsertionMismatch(std::string_view text, std::string_view syllable, InsertMode mode) {
  const std::size_t s = GrowthPerLetter(syllable.size(), mode);
  // A step of 0 inserts nothing, not even the letter again.
  if (s == 0) return std::string_view::npos;
  // After every matched letter the insertion wrote the first step - 1 bytes of the syllable
  // and then the letter again.
  const std::string_view between = syllable.substr(0, s - 1);
  const std::size_t k = between.size();
  const std::size_t length = text.size();
  for (std::size_t i = 0; i < length;) {
    const char c = text[i];
    if (!IsMatched(static_cast<unsigned char>(c), mode)) {
      ++i;
      continue;
    }
    if (length - i - 1 < k + 1 || text[i + 1 + k] != c ||
        !StartsWith(text.data() + i + 1, between)) {
      return i;
    }
    i += k + 2;
  }
  return std::string_view::npos;
}

TransformError NotAnEncoding(char letter, std::string_view between, std::size_t column) {
  const std::string utf8 = Cp1251ToUtf8(std::string_view(&letter, 1));
  return TransformError("за буквой «" + utf8 + "» должно идти " +
                            Quoted(Cp1251ToUtf8(between) + utf8) +
                            ": это не текст, зашифрованный этим режимом и слогом",
                        0, column);
}

std::size_t InsertionDecode(char* text, std::size_t length, std::string_view syllable,
                            InsertMode mode) {
  const std::size_t s = GrowthPerLetter(syllable.size(), mode);
  const std::string_view between = syllable.substr(0, s == 0 ? 0 : s - 1);
  const std::size_t mismatch = InsertionMismatch(std::string_view(text, length), syllable, mode);
  if (mismatch != std::string_view::npos)
    throw NotAnEncoding(text[mismatch], between, mismatch + 1);
  if (s == 0) return length;
  std::size_t out = 0;
  for (std::size_t i = 0; i < length;) {
    const char c = text[i];
    text[out++] = c;
    i += IsMatched(static_cast<unsigned char>(c), mode) ? s + 1 : 1;
  }
  return out;
}

}  // namespace slovokrut
