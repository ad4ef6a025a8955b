#pragma once

// The occurrences a scan of the search's kind finds in a text read in parts, for comparing
// one way of scanning with another. Header only: the fuzz replays use it too.

#include <cstddef>
#include <string_view>
#include <vector>

namespace slovokrut::test {

/// The ends of the occurrences `scan(first, last, matched)` finds in `text` read in the
/// parts that end at `cuts` (in order) and at its end, the characters matched carried from
/// each part to the next; `size` is the sought text's, none for an empty one.
template <typename CharT, typename Scan>
std::vector<std::size_t> OccurrenceEnds(std::basic_string_view<CharT> text,
                                        std::vector<std::size_t> cuts, std::size_t size,
                                        const Scan& scan) {
  std::vector<std::size_t> ends;
  std::size_t matched = 0;
  std::size_t from = 0;
  cuts.push_back(text.size());
  for (const std::size_t cut : cuts) {
    const CharT* p = text.data() + from;
    while (p != text.data() + cut) {
      p = scan(p, text.data() + cut, matched);
      if (size != 0 && matched == size) ends.push_back(static_cast<std::size_t>(p - text.data()));
    }
    from = cut;
  }
  return ends;
}

}  // namespace slovokrut::test
