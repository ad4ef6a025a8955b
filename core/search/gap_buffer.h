#pragma once

// A text held in one array with a gap in it where the last edit was made. An edit first moves
// the gap to its place, which costs the characters between the two places, then fills or
// widens the gap; so edits that follow one another through the text cost the length of what
// they remove and insert, not the length of the text.

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/text/checked_size.h"

namespace slovokrut {

template <typename CharT>
class GapBuffer {
 public:
  using View = std::basic_string_view<CharT>;

  GapBuffer() = default;
  explicit GapBuffer(View text) { Assign(text); }

  /// Holds `text` instead, reusing the storage; the gap is at the start.
  void Assign(View text) {
    const std::size_t needed = SizeSum(text.size(), kMinGap);
    if (capacity_ < needed) Allocate(needed);
    gapStart_ = 0;
    gapEnd_ = capacity_ - text.size();
    std::copy(text.begin(), text.end(), data_.get() + gapEnd_);
  }

  std::size_t size() const { return capacity_ - (gapEnd_ - gapStart_); }
  CharT operator[](std::size_t i) const {
    return data_[i < gapStart_ ? i : i + gapEnd_ - gapStart_];
  }
  /// Where the gap stands: the place of the last edit's end.
  std::size_t gap() const { return gapStart_; }

  /// The characters [position, position + length), which must lie in the text, as the
  /// pieces before and after the gap.
  std::pair<View, View> Pieces(std::size_t position, std::size_t length) const {
    const std::size_t end = position + length;
    const std::size_t split = std::clamp(gapStart_, position, end);
    return {View(data_.get() + position, split - position),
            View(data_.get() + split + (gapEnd_ - gapStart_), end - split)};
  }

  /// Replaces the `length` characters at `position`, which must lie in the text, by `text`;
  /// the gap then stands right after the inserted text.
  void Replace(std::size_t position, std::size_t length, View text) {
    MoveGap(position);
    // Widened first, so that a widening that fails leaves the text as it was.
    if (gapEnd_ - gapStart_ + length < text.size()) Widen(text.size());
    gapEnd_ += length;
    std::copy(text.begin(), text.end(), data_.get() + gapStart_);
    gapStart_ += text.size();
  }

  /// The whole text, into `out`.
  void CopyTo(std::basic_string<CharT>& out) const {
    const auto [before, after] = Pieces(0, size());
    out.assign(before);
    out.append(after);
  }
  std::basic_string<CharT> Text() const {
    std::basic_string<CharT> out;
    CopyTo(out);
    return out;
  }

 private:
  static constexpr std::size_t kMinGap = 64;

  void MoveGap(std::size_t position) {
    CharT* data = data_.get();
    if (position < gapStart_) {
      std::copy_backward(data + position, data + gapStart_, data + gapEnd_);
      gapEnd_ -= gapStart_ - position;
    } else if (position > gapStart_) {
      const std::size_t moved = position - gapStart_;
      std::copy(data + gapEnd_, data + gapEnd_ + moved, data + gapStart_);
      gapEnd_ += moved;
    }
    gapStart_ = position;
  }

  // Left unfilled, as make_unique_for_overwrite would, which the page's older library lacks:
  // every character is written before it is read.
  static std::unique_ptr<CharT[]> Storage(std::size_t capacity) {
    if (capacity > std::numeric_limits<std::size_t>::max() / sizeof(CharT)) throw OutOfMemory();
    return std::unique_ptr<CharT[]>(new CharT[capacity]);
  }

  void Allocate(std::size_t capacity) {
    data_ = Storage(capacity);
    capacity_ = capacity;
  }

  // Doubles the storage at least, so that a text growing by many edits is copied a
  // logarithmic number of times. The new storage is had before anything changes.
  void Widen(std::size_t needed) {
    const std::size_t after = capacity_ - gapEnd_;
    const std::size_t gap = std::max({needed, capacity_, kMinGap});
    const std::size_t capacity = SizeSum(SizeSum(gapStart_, gap), after);
    std::unique_ptr<CharT[]> data = Storage(capacity);
    std::copy(data_.get(), data_.get() + gapStart_, data.get());
    std::copy(data_.get() + gapEnd_, data_.get() + gapEnd_ + after, data.get() + gapStart_ + gap);
    data_ = std::move(data);
    capacity_ = capacity;
    gapEnd_ = gapStart_ + gap;
  }

  std::unique_ptr<CharT[]> data_;
  std::size_t capacity_ = 0;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
};

}  // namespace slovokrut
