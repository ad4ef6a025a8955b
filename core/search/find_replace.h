#pragma once

// The find-and-replace loop, shared by the window's output pane and the command line's
// text. Each pass searches for the find text, selects the occurrence and pastes the
// replacement over it; after a paste the search runs over the text as it now stands, so
// text a replacement produced is searched again together with what surrounds it.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "core/search/case_blind_search.h"
#include "core/search/gap_buffer.h"
#include "core/text/case_fold.h"
#include "core/text/checked_size.h"
#include "core/words/transform_error.h"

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

/// A target whose text is read as the loop searches it: its TextLength is what is known so
/// far, SourceLength the characters read from its source, and LengthLimit the longest text a
/// paste may leave, instead of the plan's.
template <typename T>
concept GrowingReplaceTarget = ReplaceTarget<T> && requires(const T& t) {
  { t.SourceLength() } -> std::convertible_to<std::size_t>;
  { t.LengthLimit() } -> std::convertible_to<std::size_t>;
};

/// Characters the loop may search and move beyond its allowance for the text's own length:
/// some seconds' work on any machine, counted rather than timed so that where a replacement
/// is given up does not depend on the machine.
inline constexpr std::uint64_t kReplaceWorkBudget = std::uint64_t{1} << 30;

struct ReplacePlan {
  std::size_t findLength = 0;
  std::size_t replacementLength = 0;
  /// The replacement holds the find text, letter case aside: searching from the start
  /// again would find an occurrence in every replacement and never end.
  bool replacementContainsFind = false;
  /// Work the loop may do before it gives up, besides eight characters for every character
  /// of the starting text and of what replacing each stretch of it once could grow it to:
  /// replacements that do not feed on their own results never come near that allowance.
  std::uint64_t workBudget = kReplaceWorkBudget;
  /// Longest text a paste may leave; a paste past it ends the loop instead.
  std::size_t maxLength = std::numeric_limits<std::size_t>::max();
  /// Each pass finds the starting text's next occurrence after the last one replaced: the
  /// loop replaces the occurrences the starting text has, from the left, each once, as one
  /// scan over it would, and never spends its budget or passes its bounds.
  bool leftToRight = false;
};

/// Offsets compared at most by CanOverlap; longer texts are taken to overlap.
inline constexpr std::size_t kOverlapComparisons = std::size_t{1} << 20;

/// Whether an occurrence of `find`, letter case aside, could lie across a `replacement` just
/// pasted: share characters with it, or, when it is empty, have some on either side of where
/// it went. After a paste the loop searches again from find.size() - 1 characters before it,
/// and only such an occurrence is one it finds there that the text had not after its last.
template <typename CharT>
bool CanOverlap(std::basic_string_view<CharT> find, std::basic_string_view<CharT> replacement) {
  const std::size_t m = find.size();
  const std::size_t r = replacement.size();
  if (m == 0) return false;
  if (r == 0) return m > 1;
  if (m > kOverlapComparisons / r) return true;
  // The find text's first character over the replacement's character `shift - (m - 1)`.
  for (std::size_t shift = 0; shift + 1 < m + r; ++shift) {
    const std::size_t skip = shift < m - 1 ? m - 1 - shift : 0;    // of find, before it
    const std::size_t from = shift < m - 1 ? 0 : shift - (m - 1);  // of replacement
    const std::size_t shared = std::min(m - skip, r - from);
    bool agree = true;
    for (std::size_t i = 0; i < shared && agree; ++i) {
      agree = FoldCase(find[skip + i]) == FoldCase(replacement[from + i]);
    }
    if (agree) return true;
  }
  return false;
}

template <typename CharT>
ReplacePlan PlanFor(std::basic_string_view<CharT> find, std::basic_string_view<CharT> replacement) {
  ReplacePlan plan{find.size(), replacement.size(), ContainsIgnoringCase(replacement, find)};
  // After a replacement that holds the find text the search goes on after it.
  plan.leftToRight = plan.replacementContainsFind || !CanOverlap(find, replacement);
  return plan;
}

/// How many times longer, at most, a text gets when each stretch of it as long as the find
/// text is replaced once.
inline std::size_t GrowthPerStretch(const ReplacePlan& plan) {
  if (plan.findLength == 0) return 1;
  const std::size_t r = plan.replacementLength;
  const std::size_t m = plan.findLength;
  return std::max<std::size_t>(r / m + (r % m != 0), 1);
}

/// The longest text a replacement that ends is taken to need: twice what replacing each
/// stretch of the starting text once could make it, and `margin` characters more. One that
/// keeps growing the text gets there soon. A bound past what std::size_t holds is its largest
/// value: no text comes near it.
inline std::size_t GrowthBound(const ReplacePlan& plan, std::size_t startLength,
                               std::size_t margin) {
  return BoundSum(BoundProduct(BoundProduct<std::size_t>(2, startLength), GrowthPerStretch(plan)),
                  margin);
}

/// The loop was given up with occurrences still left; the text stays as far as it had got.
class ReplaceStopped : public TransformError {
 public:
  enum class Reason { Work, Length };

  /// `createsAgain`: every occurrence after the first overlapped the replacement pasted just
  /// before it.
  ReplaceStopped(Reason reason, std::size_t passes, bool createsAgain);

  Reason reason() const { return reason_; }
  std::size_t passes() const { return passes_; }

 private:
  Reason reason_;
  std::size_t passes_;
};

/// Replaces every occurrence in `target` and returns how many passes replaced one. An empty
/// find text replaces nothing. When the replacement holds the find text, each search
/// continues after the text just pasted. Throws ReplaceStopped once the plan's work budget
/// is spent, or when a paste would make the text longer than its maxLength, with the
/// occurrence it would have replaced selected.
template <ReplaceTarget Target>
std::size_t ReplaceAll(Target& target, const ReplacePlan& plan) {
  const std::size_t m = plan.findLength;
  const std::size_t r = plan.replacementLength;
  if (m == 0) return 0;
  const auto budgetFor = [&plan](std::uint64_t startLength) {
    return BoundSum(plan.workBudget,
                    BoundProduct(BoundProduct<std::uint64_t>(8, startLength),
                                 BoundSum<std::uint64_t>(1, GrowthPerStretch(plan))));
  };
  std::uint64_t budget = budgetFor(target.TextLength());
  std::uint64_t work = 0;
  // With nothing selected the search may start here rather than at 0: the text before a
  // paste at p was free of occurrences up to p, so none can begin before p - m + 1.
  std::size_t resume = 0;
  std::size_t passes = 0;
  std::size_t pasted = 0;  // where the last replacement went, once there is one
  bool createsAgain = true;
  for (;;) {
    const std::size_t selected = target.SelectionLength();
    const std::size_t start = selected != 0 ? target.SelectionStart() + selected : resume;
    const std::size_t length = target.TextLength();
    if (start > length) return passes;
    const std::ptrdiff_t found = target.Find(start, length - start);
    if (found < 0) return passes;
    const auto position = static_cast<std::size_t>(found);
    // The search read up to the occurrence's end; a paste costs the characters between it
    // and the last one's end, as in a gap buffer, and the replacement's own.
    work += position + m - start;
    if (passes != 0) {
      const std::uint64_t editEnd = std::uint64_t{pasted} + r;
      work += (position > editEnd ? position - editEnd : editEnd - position) + r;
      createsAgain = createsAgain && position < editEnd && pasted < position + m;
    }
    const bool again = passes != 0 && createsAgain;
    std::size_t now = length;
    std::size_t maxLength = plan.maxLength;
    // A text read as the loop goes, a piece at a time, counts its budget from what has been
    // read so far, and says itself how long it may grow.
    if constexpr (GrowingReplaceTarget<Target>) {
      budget = budgetFor(target.SourceLength());
      now = target.TextLength();
      maxLength = target.LengthLimit();
    }
    if (work > budget) throw ReplaceStopped(ReplaceStopped::Reason::Work, passes, again);
    target.Focus();
    target.Select(position, m);
    if (BoundSum(now - m, r) > maxLength) {
      throw ReplaceStopped(ReplaceStopped::Reason::Length, passes, again);
    }
    target.Paste();
    ++passes;
    pasted = position;
    if (plan.replacementContainsFind) {
      resume = position + r;
    } else {
      resume = position + 1 > m ? position + 1 - m : 0;
    }
  }
}

/// A text in memory with a selection, as the loop edits it: searched with CaseBlindSearch
/// and kept in a GapBuffer, so that a whole run of the loop costs time linear in the text.
/// Nothing has the focus until the loop gives it.
template <typename CharT>
class ReplaceBuffer {
 public:
  using View = std::basic_string_view<CharT>;

  /// `pasted`: what a paste puts over the selection, or none when there is nothing to
  /// paste and the selection stays.
  ReplaceBuffer(View find, std::optional<std::basic_string<CharT>> pasted)
      : search_(find), pasted_(std::move(pasted)) {}

  /// Holds `text` from now on, with the caret at its end and nothing selected.
  void Load(View text) {
    text_.Assign(text);
    selectionStart_ = text.size();
    selectionLength_ = 0;
  }

  std::size_t SelectionStart() const { return selectionStart_; }
  std::size_t SelectionLength() const { return selectionLength_; }
  std::size_t TextLength() const { return text_.size(); }
  const GapBuffer<CharT>& Text() const { return text_; }
  const CaseBlindSearch<CharT>& Search() const { return search_; }
  bool Focused() const { return focused_; }

  std::ptrdiff_t Find(std::size_t position, std::size_t length) const {
    if (position > text_.size()) return kNotFound;
    const auto [before, after] = text_.Pieces(position, std::min(length, text_.size() - position));
    std::size_t matched = 0;
    const CharT* past = search_.Scan(before.data(), before.data() + before.size(), matched);
    if (matched == search_.size()) return search_.Found(matched, position + (past - before.data()));
    past = search_.Scan(after.data(), after.data() + after.size(), matched);
    return search_.Found(matched, position + before.size() + (past - after.data()));
  }

  void Focus() { focused_ = true; }

  void Select(std::size_t position, std::size_t length) {
    selectionStart_ = std::min(position, text_.size());
    selectionLength_ = std::min(length, text_.size() - selectionStart_);
  }

  void Paste() {
    if (!pasted_) return;
    text_.Replace(selectionStart_, selectionLength_, *pasted_);
    selectionStart_ += pasted_->size();
    selectionLength_ = 0;
  }

 private:
  CaseBlindSearch<CharT> search_;
  std::optional<std::basic_string<CharT>> pasted_;
  GapBuffer<CharT> text_;
  std::size_t selectionStart_ = 0;
  std::size_t selectionLength_ = 0;
  bool focused_ = false;
};

/// Characters past the growth any replacement that ends is wanted for, at which a text held
/// in memory gives up a replacement that grows it for ever.
inline constexpr std::size_t kInMemoryGrowthMargin = std::size_t{1} << 24;

/// Replaces every occurrence in `text` through `buffer`, which keeps its search and its paste
/// for the next text, and returns how many passes replaced one. A text with no occurrence is
/// not copied at all, which most lines of a long text are spared. Throws ReplaceStopped as
/// ReplaceAll does; `buffer` then holds the text as far as it had got, and `text` is as it was.
template <typename CharT>
std::size_t ReplaceAllInText(ReplaceBuffer<CharT>& buffer, ReplacePlan plan,
                             std::basic_string<CharT>& text) {
  if (buffer.Search().Find(text, 0, text.size()) == kNotFound) return 0;
  plan.maxLength = GrowthBound(plan, text.size(), kInMemoryGrowthMargin);
  buffer.Load(text);
  const std::size_t passes = ReplaceAll(buffer, plan);
  buffer.Text().CopyTo(text);
  return passes;
}

}  // namespace slovokrut
