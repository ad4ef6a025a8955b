#pragma once

// The output box's text as the core's find-and-replace loop edits it. A text box has no
// clipboard of its own to paste from and the page leaves the user's alone: the replacement
// is written over each occurrence directly, and an empty one deletes it, as in the window.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/find_replace.h"
#include "core/letter_case.h"

namespace slovokrut::web {

class TextBoxTarget {
 public:
  TextBoxTarget(std::u16string& text, std::u16string_view find, std::u16string_view replacement)
      : text_(text), find_(find), replacement_(replacement) {}

  std::size_t SelectionStart() const { return selectionStart_; }
  std::size_t SelectionLength() const { return selectionLength_; }
  std::size_t TextLength() const { return text_.size(); }

  std::ptrdiff_t Find(std::size_t position, std::size_t length) const {
    return FindIgnoringCase(std::u16string_view(text_), find_, position, length);
  }

  // The page moves the focus once the loop is over, and only when it replaced something.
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
  std::u16string& text_;
  std::u16string_view find_;
  std::u16string_view replacement_;
  std::size_t selectionStart_ = 0;
  std::size_t selectionLength_ = 0;
};

static_assert(ReplaceTarget<TextBoxTarget>);

}  // namespace slovokrut::web
