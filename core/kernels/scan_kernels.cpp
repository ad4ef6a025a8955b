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

std::size_t FindBytePairs(std::string_view text, const BytePair& pair, std::size_t* places,
                          std::size_t room, std::size_t& next) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t n = text.size();
  // A copy, which the places written cannot be taken to overwrite.
  const BytePair local = pair;
  const std::size_t count = n >= local.span && room > 0 ? n - local.span + 1 : 0;
  std::size_t written = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (!local.At(p + i)) continue;
    places[written++] = i;
    if (written == room) {
      next = i + 1;
      return written;
    }
  }
  next = n;
  return written;
}

std::size_t FindUnitPair(std::u16string_view text, const UnitPair& pair) {
  return FindPair(text.data(), text.size(), pair);
}

// Its loop over ASCII is most of the time of `replace` on an x86-64 without SSSE3: aligned so
// that the loop stays within one line of instructions whatever code moves around it (a layout
// that put it across two was 4 % slower there).
[[gnu::aligned(64)]] std::size_t Utf8WellFormedPrefix(std::string_view text) {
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
