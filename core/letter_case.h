#pragma once

// Letter case as the find-and-replace search sees it: a capital and its small letter match
// for the Russian letters (Ё with ё) and for Latin A-Z; every other character, other
// Cyrillic letters of the code page included, matches only itself.

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace slovokrut {

/// Small form of a code page 1251 byte under the search's rule.
unsigned char FoldCase(unsigned char byte);
inline char FoldCase(char byte) {
  return static_cast<char>(FoldCase(static_cast<unsigned char>(byte)));
}

/// Small form of a Unicode character under the same rule.
constexpr char32_t FoldCase(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0x0410 && c <= 0x042F) return c + 0x20;
  if (c == 0x0401) return 0x0451;
  return c;
}
constexpr char16_t FoldCase(char16_t c) { return static_cast<char16_t>(FoldCase(char32_t{c})); }

inline constexpr std::ptrdiff_t kNotFound = -1;

/// Leftmost occurrence of `needle`, letter case aside, that begins at or after `start` and
/// ends within `start + count`; kNotFound when there is none or `needle` is empty.
template <typename CharT>
std::ptrdiff_t FindIgnoringCase(std::basic_string_view<CharT> haystack,
                                std::basic_string_view<CharT> needle, std::size_t start,
                                std::size_t count) {
  if (needle.empty() || start > haystack.size()) return kNotFound;
  const std::size_t end = start + std::min(count, haystack.size() - start);
  if (end - start < needle.size()) return kNotFound;
  const CharT first = FoldCase(needle[0]);
  for (std::size_t i = start; i + needle.size() <= end; ++i) {
    if (FoldCase(haystack[i]) != first) continue;
    std::size_t k = 1;
    while (k < needle.size() && FoldCase(haystack[i + k]) == FoldCase(needle[k])) ++k;
    if (k == needle.size()) return static_cast<std::ptrdiff_t>(i);
  }
  return kNotFound;
}

/// Whether `haystack` holds `needle`, letter case aside; an empty needle is never held.
template <typename CharT>
bool ContainsIgnoringCase(std::basic_string_view<CharT> haystack,
                          std::basic_string_view<CharT> needle) {
  return FindIgnoringCase(haystack, needle, 0, haystack.size()) != kNotFound;
}

}  // namespace slovokrut
