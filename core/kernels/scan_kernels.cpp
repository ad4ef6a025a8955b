#include "core/kernels/scan_kernels.h"

#include "core/text/utf8.h"

namespace slovokrut::plain {

namespace {

template <typename Unit>
std::size_t FindPair(const Unit* p, std::size_t n, const PairOf<Unit>& pair) {
  if (n < pair.span) return n;
  for (std::size_t i = 0; i <= n - pair.span; ++i) {
    if (pair.At(p + i)) return i;
  }
  return n;
}

}  // namespace

std::size_t FindBytePair(std::string_view text, const BytePair& pair) {
  return FindPair(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), pair);
}

std::size_t FindUnitPair(std::u16string_view text, const UnitPair& pair) {
  return FindPair(text.data(), text.size(), pair);
}

std::size_t Utf8WellFormedPrefix(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII, most of any text, a byte at a time without the call.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Sequence(text.substr(i), c);
    if (length == 0) break;
    i += length;
  }
  return i;
}

std::size_t CountUtf8Leads(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += !IsUtf8Continuation(static_cast<unsigned char>(c));
  return count;
}

std::size_t CountLetterUnits(std::u16string_view text, const LetterSet& set) {
  std::size_t count = 0;
  for (const char16_t u : text) {
    const unsigned index = static_cast<unsigned>(u) - 0x400;
    count += index < 128 && set.Has(index);
  }
  return count;
}

}  // namespace slovokrut::plain
