#pragma once

// The command line's side of the shared find-and-replace loop: a line of text with a
// selection, searched letter case aside and pasted over with the replacement. There is no
// clipboard and no focus here; an empty replacement deletes what it is pasted over.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/find_replace.h"
#include "core/letter_case.h"

namespace slovokrut::cli {

template <typename CharT>
class TextTarget {
 public:
  TextTarget(std::basic_string<CharT>& text, std::basic_string_view<CharT> find,
             std::basic_string_view<CharT> replacement)
      : text_(text), find_(find), replacement_(replacement) {}

  std::size_t SelectionStart() const { return selectionStart_; }
  std::size_t SelectionLength() const { return selectionLength_; }
  std::size_t TextLength() const { return text_.size(); }

  std::ptrdiff_t Find(std::size_t position, std::size_t length) const {
    return FindIgnoringCase(std::basic_string_view<CharT>(text_), find_, position, length);
  }

  void Focus() {}

  void Select(std::size_t position, std::size_t length) {
    selectionStart_ = std::min(position, text_.size());
    selectionLength_ = std::min(length, text_.size() - selectionStart_);
  }

  void Paste() {
    text_.replace(selectionStart_, selectionLength_, replacement_);
    selectionStart_ += replacement_.size();
    selectionLength_ = 0;
  }

 private:
  std::basic_string<CharT>& text_;
  std::basic_string_view<CharT> find_;
  std::basic_string_view<CharT> replacement_;
  std::size_t selectionStart_ = 0;
  std::size_t selectionLength_ = 0;
};

static_assert(ReplaceTarget<TextTarget<char>>);
static_assert(ReplaceTarget<TextTarget<char32_t>>);

}  // namespace slovokrut::cli
