#pragma once

// The find-and-replace search: the leftmost occurrence of a text, letter case aside, in time
// linear in the characters searched whatever the text sought. It is Knuth, Morris and
// Pratt's matcher over folded characters: each character read either extends the match or
// falls back along the sought text's own borders, never reading a character twice.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/kernels/byte_kernels.h"
#include "core/kernels/scan_kernels.h"
#include "core/text/case_fold.h"

namespace slovokrut {

inline constexpr std::ptrdiff_t kNotFound = -1;

template <typename CharT>
class CaseBlindSearch {
 public:
  explicit CaseBlindSearch(std::basic_string_view<CharT> needle)
      : needle_(needle.size(), CharT{}), border_(needle.size(), 0) {
    std::transform(needle.begin(), needle.end(), needle_.begin(),
                   [](CharT c) { return FoldCase(c); });
    // border_[i]: the longest proper prefix of needle_[0..i] that is also its suffix.
    for (std::size_t i = 1, k = 0; i < needle_.size(); ++i) {
      while (k > 0 && needle_[i] != needle_[k]) k = border_[k - 1];
      if (needle_[i] == needle_[k]) ++k;
      border_[i] = k;
    }
    if constexpr (kBytes) {
      if (!needle_.empty()) {
        starts_ = ByteSet::Where([&](unsigned char b) { return FoldCase(char(b)) == needle_[0]; });
      }
    }
    if constexpr (kUnits) {
      if (!needle_.empty()) {
        // The first unit and the last, in each of their case forms.
        const CaseForms first = FormsFoldingTo(char32_t{needle_.front()});
        const CaseForms last = FormsFoldingTo(char32_t{needle_.back()});
        paired_ = first.count <= 2 && last.count <= 2;
        pair_.span = needle_.size();
        pair_.secondAt = needle_.size() - 1;
        for (int i = 0; i < 2; ++i) {
          pair_.first[i] = static_cast<char16_t>(first.forms[i < int(first.count) ? i : 0]);
          pair_.second[i] = static_cast<char16_t>(last.forms[i < int(last.count) ? i : 0]);
        }
      }
    }
  }

  std::size_t size() const { return needle_.size(); }

  /// The sought text, folded.
  const std::basic_string<CharT>& Folded() const { return needle_; }

  /// One step of the matcher, for a reader of its own: the characters matched after a text
  /// whose characters so far end with `matched` of the sought text's (size() after a whole
  /// occurrence) is followed by the folded character `c`.
  std::size_t Next(std::size_t matched, CharT c) const { return Step(Restart(matched), c); }

  /// Reads [first, last) on from a text whose characters so far end with `matched` of the
  /// sought text's (0 at the start), and updates `matched`. Returns the place just past the
  /// first occurrence completed, with `matched` equal to size(), or `last`.
  template <typename It>
  It Scan(It first, It last, std::size_t& matched) const {
    if (needle_.empty()) return last;
    std::size_t k = Restart(matched);
    const CharT start = needle_[0];
    while (first != last) {
      // Most of a text is read in this state, matching nothing yet.
      if (k == 0) {
        if constexpr (kBytes && std::is_same_v<It, const CharT*>) {
          first +=
              FindByte(std::string_view(first, static_cast<std::size_t>(last - first)), starts_);
        }
        if constexpr (kUnits && std::is_same_v<It, const CharT*>) {
          // A start close by is found without the kernel's call.
          const CharT* const near = first + std::min<std::ptrdiff_t>(last - first, kNear);
          while (first != near && FoldCase(*first) != start) ++first;
          if (first == near && first != last) first = SkipByPair(first, last);
        }
        while (first != last && FoldCase(*first) != start) ++first;
        if (first == last) break;
      }
      k = Step(k, FoldCase(*first));
      ++first;
      if (k == needle_.size()) break;
    }
    matched = k;
    return first;
  }

  /// Leftmost occurrence that begins at or after `start` and ends within `start + count`;
  /// kNotFound when there is none or the sought text is empty.
  std::ptrdiff_t Find(std::basic_string_view<CharT> text, std::size_t start,
                      std::size_t count) const {
    if (needle_.empty() || start > text.size()) return kNotFound;
    const std::size_t end = start + std::min(count, text.size() - start);
    std::size_t matched = 0;
    const CharT* past = Scan(text.data() + start, text.data() + end, matched);
    return Found(matched, static_cast<std::size_t>(past - text.data()));
  }

  /// The same over characters [start, end) read one by one through `at(position)`.
  template <typename At>
  std::ptrdiff_t FindAt(const At& at, std::size_t start, std::size_t end) const {
    if (needle_.empty()) return kNotFound;
    std::size_t k = 0;
    std::size_t i = start;
    while (i < end && k < needle_.size()) k = Step(k, FoldCase(at(i++)));
    return Found(k, i);
  }

  /// The start of an occurrence that ends just before `past`, when `matched` says one did.
  std::ptrdiff_t Found(std::size_t matched, std::size_t past) const {
    if (needle_.empty() || matched != needle_.size()) return kNotFound;
    return static_cast<std::ptrdiff_t>(past - needle_.size());
  }

 private:
  // After a whole occurrence, the next one may overlap it by its longest border.
  std::size_t Restart(std::size_t matched) const {
    return matched == needle_.size() ? border_[matched - 1] : matched;
  }

  // Where an occurrence may begin in [first, last), as far as the pair of its first and last
  // units tells: no occurrence begins before the first place where the pair holds, nor where
  // the sought text would not fit, and a match begun there is the first one read.
  [[gnu::noinline]] const CharT* SkipByPair(const CharT* first, const CharT* last) const {
    const auto left = static_cast<std::size_t>(last - first);
    if (!paired_ || left < needle_.size()) return first;
    const std::size_t at = FindUnitPair(std::u16string_view(first, left), pair_);
    return first + (at < left ? at : left - needle_.size() + 1);
  }

  std::size_t Step(std::size_t k, CharT c) const {
    while (k > 0 && needle_[k] != c) k = border_[k - 1];
    return needle_[k] == c ? k + 1 : 0;
  }

  // Over code page 1251 the bytes that can start an occurrence are found by a kernel, over
  // UTF-16 the places where the first and last units could both be an occurrence's.
  static constexpr bool kBytes = std::is_same_v<CharT, char>;
  static constexpr bool kUnits = std::is_same_v<CharT, char16_t>;
  static constexpr std::ptrdiff_t kNear = 16;

  std::basic_string<CharT> needle_;
  std::vector<std::size_t> border_;
  ByteSet starts_;  // the bytes that fold to the sought text's first, when kBytes
  UnitPair pair_;   // when kUnits, and paired_: every form of each unit is in the pair
  bool paired_ = false;
};

/// Leftmost occurrence of `needle`, letter case aside, that begins at or after `start` and
/// ends within `start + count`; kNotFound when there is none or `needle` is empty.
template <typename CharT>
std::ptrdiff_t FindIgnoringCase(std::basic_string_view<CharT> haystack,
                                std::basic_string_view<CharT> needle, std::size_t start,
                                std::size_t count) {
  return CaseBlindSearch<CharT>(needle).Find(haystack, start, count);
}

/// Whether `haystack` holds `needle`, letter case aside; an empty needle is never held.
template <typename CharT>
bool ContainsIgnoringCase(std::basic_string_view<CharT> haystack,
                          std::basic_string_view<CharT> needle) {
  return FindIgnoringCase(haystack, needle, 0, haystack.size()) != kNotFound;
}

}  // namespace slovokrut
