#pragma once

// The page's output, «Результат», as the core keeps it: the results of the commands one after
// another, in UTF-16. A command appends its result after the text, and what it appended becomes
// part of the text only once the command is done: a refused command leaves the output as it
// was.

#include <cstddef>
#include <string>
#include <string_view>

namespace slovokrut::web {

class OutputStore {
 public:
  /// The text, after which a command appends what it adds; anything past Length() is not yet
  /// part of the output.
  std::u16string& Appended() { return text_; }

  /// What was appended becomes part of the output.
  void Commit() { length_ = text_.size(); }
  /// What was appended is dropped.
  void Discard() { text_.resize(length_); }
  /// The output holds `text` instead.
  void Replace(std::u16string text);
  void Clear();

  std::size_t Length() const { return length_; }
  std::u16string_view Text() const { return {text_.data(), length_}; }

 private:
  std::u16string text_;
  std::size_t length_ = 0;
};

/// Appends the UTF-8 of `text` to `out`, with a lone surrogate as U+FFFD, as a browser's
/// TextEncoder writes it.
void AppendUtf8(std::u16string_view text, std::string& out);

}  // namespace slovokrut::web
