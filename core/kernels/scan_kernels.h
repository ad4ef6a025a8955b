#pragma once

// Vector kernels that read a text without writing: where the case-blind search's occurrence
// may start, found by two bytes of it tested at once for every place (as the SIMD substring
// searches test a text's first and last byte), how far a text is well-formed UTF-8, and how
// many characters it holds. Each does exactly what its twin in namespace `plain` does a byte
// at a time; they run the target the kernels of core/kernels/byte_kernels.h run
// (core/kernels/kernel_targets.h).

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/kernels/byte_kernels.h"

namespace slovokrut {

/// Two units of a sought text of `span` units, at `firstAt` and `secondAt` from its start,
/// each either of two values (the same twice for one).
template <typename Unit>
struct PairOf {
  std::size_t span = 1;
  std::size_t firstAt = 0;
  std::size_t secondAt = 0;  // firstAt <= secondAt < span
  Unit first[2] = {};
  Unit second[2] = {};

  /// Whether the units at `p` hold the pair.
  bool At(const Unit* p) const {
    return (p[firstAt] == first[0] || p[firstAt] == first[1]) &&
           (p[secondAt] == second[0] || p[secondAt] == second[1]);
  }
};
using BytePair = PairOf<std::uint8_t>;
using UnitPair = PairOf<char16_t>;

/// The first place in `text` where `pair` holds and `pair.span` bytes fit, or text.size().
std::size_t FindBytePair(std::string_view text, const BytePair& pair);

/// Every place in `text` where `pair` holds and `pair.span` bytes fit, in order, as many as
/// `room` (more than 0): writes them to `places` and returns how many; `next` is the place
/// after the last one written when `room` were, otherwise text.size(). The places past those
/// returned may be written over too.
std::size_t FindBytePairs(std::string_view text, const BytePair& pair, std::size_t* places,
                          std::size_t room, std::size_t& next);

/// The same over UTF-16 units.
std::size_t FindUnitPair(std::u16string_view text, const UnitPair& pair);

/// WellFormedUtf8Length (core/text/utf8.h), which calls it: the bytes at the start of `text`
/// that are well-formed UTF-8.
std::size_t Utf8WellFormedPrefix(std::string_view text);

/// CountUtf8Characters, which calls it: the bytes of `text` that are no continuation byte.
std::size_t CountUtf8Leads(std::string_view text);

/// The units of `text` that are letters (U+0400 .. U+047F, as in byte_kernels.h) of `set`.
std::size_t CountLetterUnits(std::u16string_view text, const LetterSet& set);

/// The same, a place or a character at a time: the reference the kernels are tested against.
namespace plain {
std::size_t FindBytePair(std::string_view text, const BytePair& pair);
std::size_t FindBytePairs(std::string_view text, const BytePair& pair, std::size_t* places,
                          std::size_t room, std::size_t& next);
std::size_t FindUnitPair(std::u16string_view text, const UnitPair& pair);
std::size_t Utf8WellFormedPrefix(std::string_view text);
std::size_t CountUtf8Leads(std::string_view text);
std::size_t CountLetterUnits(std::u16string_view text, const LetterSet& set);
}  // namespace plain

}  // namespace slovokrut
