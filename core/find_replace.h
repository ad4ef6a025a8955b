#pragma once

// The find-and-replace loop, shared by the window's output pane and the command line's
// text. Each pass searches for the find text, selects the occurrence and pastes the
// replacement over it; after a paste the search runs over the text as it now stands, so
// text a replacement produced is searched again together with what surrounds it.

#include <concepts>
#include <cstddef>
#include <string>

#include "core/transform_error.h"

namespace slovokrut {

/// What the loop needs of the text it edits. Positions and lengths count characters.
template <typename T>
concept ReplaceTarget = requires(T& t, std::size_t position, std::size_t length) {
  { t.SelectionStart() } -> std::convertible_to<std::size_t>;
  { t.SelectionLength() } -> std::convertible_to<std::size_t>;
  { t.TextLength() } -> std::convertible_to<std::size_t>;
  // Leftmost occurrence of the find text, letter case aside, that begins at or after
  // `position` and ends within `position + length`; negative when there is none.
  { t.Find(position, length) } -> std::convertible_to<std::ptrdiff_t>;
  t.Focus();
  t.Select(position, length);
  // Replaces the selection by the replacement, leaving the caret after it with nothing
  // selected; when there is nothing to paste, the selection stays.
  t.Paste();
};

struct ReplacePlan {
  std::size_t findLength = 0;
  std::size_t replacementLength = 0;
  /// The replacement holds the find text, letter case aside: searching from the start
  /// again would find an occurrence in every replacement and never end.
  bool replacementContainsFind = false;
  /// Where the passes are not certain to end by themselves, a replacement that keeps making
  /// new occurrences is given up after this many passes beyond one for every character of
  /// the text at the start...
  std::size_t maxPasses = 4096;
  /// ...or, when it is longer than the find text, once it would make the text longer by
  /// this many characters than replacing every stretch of the starting text once could.
  /// "ббаа" for "аб" in "ааб" grows the text at every pass and never runs out.
  std::size_t maxGrowth = 1024;
};

/// Replaces every occurrence in `target`. An empty find text replaces nothing. When the
/// replacement holds the find text, each search continues after the text just pasted.
/// Throws TransformError once a bound is reached with occurrences still left.
template <ReplaceTarget Target>
std::size_t ReplaceAll(Target& target, const ReplacePlan& plan) {
  if (plan.findLength == 0) return 0;
  // With nothing selected the search may start here rather than at 0: the text before a
  // paste at p was free of occurrences up to p, so none can begin before p - findLength + 1.
  std::size_t resume = 0;
  std::size_t passes = 0;
  // A shorter replacement shrinks the text at every pass, and one that holds the find text
  // moves the search past itself; only the rest can go on making occurrences forever.
  const bool bounded = !plan.replacementContainsFind && plan.replacementLength >= plan.findLength;
  const std::size_t startLength = target.TextLength();
  const std::size_t maxPasses = plan.maxPasses + startLength;
  const std::size_t growth = bounded ? plan.replacementLength - plan.findLength : 0;
  const std::size_t perStretch = (plan.replacementLength + plan.findLength - 1) / plan.findLength;
  const std::size_t maxLength = startLength * perStretch + plan.maxGrowth;
  for (;;) {
    const std::size_t selected = target.SelectionLength();
    const std::size_t start = selected != 0 ? target.SelectionStart() + selected : resume;
    const std::size_t length = target.TextLength();
    if (start > length) return passes;
    const std::ptrdiff_t found = target.Find(start, length - start);
    if (found < 0) return passes;
    if (bounded && (passes == maxPasses || length + growth > maxLength)) {
      throw TransformError("Замена остановлена после " + std::to_string(passes) +
                           " проходов: каждая замена снова создаёт искомый текст");
    }
    ++passes;
    const auto position = static_cast<std::size_t>(found);
    target.Focus();
    target.Select(position, plan.findLength);
    target.Paste();
    if (plan.replacementContainsFind) {
      resume = position + plan.replacementLength;
    } else {
      resume = position + 1 > plan.findLength ? position + 1 - plan.findLength : 0;
    }
  }
}

}  // namespace slovokrut
