#pragma once

// A text held in one array with a gap in it where the last edit was made. An edit first moves
// the gap to its place, which costs the characters between the two places, then fills or
// widens the gap; so edits that follow one another through the text cost the length of what
// they remove and insert, not the length of the text.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace slovokrut {

template <typename CharT>
class GapBuffer {
 public:
  using View = std::basic_string_view<CharT>;

  GapBuffer() = default;
  explicit GapBuffer(View text) { Assign(text); }

  /// Holds `text` instead, reusing the storage; the gap is at the start.
  void Assign(View text) {
    const std::size_t gap = std::max(data_.size(), text.size() + kMinGap) - text.size();
    data_.resize(gap + text.size());
    std::copy(text.begin(), text.end(), data_.begin() + static_cast<std::ptrdiff_t>(gap));
    gapStart_ = 0;
    gapEnd_ = gap;
  }

  std::size_t size() const { return data_.size() - (gapEnd_ - gapStart_); }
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
    return {View(data_.data() + position, split - position),
            View(data_.data() + split + (gapEnd_ - gapStart_), end - split)};
  }

  /// Replaces the `length` characters at `position`, which must lie in the text, by `text`;
  /// the gap then stands right after the inserted text.
  void Replace(std::size_t position, std::size_t length, View text) {
    MoveGap(position);
    gapEnd_ += length;
    if (gapEnd_ - gapStart_ < text.size()) Widen(text.size());
    std::copy(text.begin(), text.end(), data_.begin() + static_cast<std::ptrdiff_t>(gapStart_));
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
    const auto at = [this](std::size_t i) {
      return data_.begin() + static_cast<std::ptrdiff_t>(i);
    };
    if (position < gapStart_) {
      std::copy_backward(at(position), at(gapStart_), at(gapEnd_));
      gapEnd_ -= gapStart_ - position;
    } else if (position > gapStart_) {
      const std::size_t moved = position - gapStart_;
      std::copy(at(gapEnd_), at(gapEnd_ + moved), at(gapStart_));
      gapEnd_ += moved;
    }
    gapStart_ = position;
  }

  // Doubles the storage at least, so that a text growing by many edits is copied a
  // logarithmic number of times.
  void Widen(std::size_t needed) {
    const std::size_t after = data_.size() - gapEnd_;
    const std::size_t gap = std::max({needed, data_.size(), kMinGap});
    std::vector<CharT> wider(gapStart_ + gap + after);
    std::copy(data_.begin(), data_.begin() + static_cast<std::ptrdiff_t>(gapStart_), wider.begin());
    std::copy(data_.end() - static_cast<std::ptrdiff_t>(after), data_.end(),
              wider.end() - static_cast<std::ptrdiff_t>(after));
    data_ = std::move(wider);
    gapEnd_ = gapStart_ + gap;
  }

  std::vector<CharT> data_;
  std::size_t gapStart_ = 0;
  std::size_t gapEnd_ = 0;
};

}  // namespace slovokrut
