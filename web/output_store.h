#pragma once

// The page's output, «Результат», as the core keeps it: the results of the commands one after
// another, in UTF-16, each in memory of its own, so that a result added never moves the ones
// before it. A command writes its result apart, and it becomes part of the output only once the
// command is done: a refused command leaves the output as it was.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace slovokrut::web {

class OutputStore {
 public:
  /// Where a command writes the result it adds; no part of the output until Commit.
  std::u16string& Appended() { return appended_; }

  /// What was written becomes the output's last part.
  void Commit();
  /// What was written is dropped.
  void Discard() { appended_.clear(); }
  /// The output holds `text` instead.
  void Replace(std::u16string text);
  void Clear();

  std::size_t Length() const { return length_; }
  /// Where the part that holds the unit `at` ends: a range of units to read must lie in one.
  std::size_t PartEnd(std::size_t at) const;
  /// The units [start, start + length), which lie in one part.
  std::u16string_view Units(std::size_t start, std::size_t length) const;
  /// The whole text, part after part.
  std::u16string Text() const;

 private:
  std::size_t PartAt(std::size_t at) const;

  std::vector<std::u16string> parts_;
  std::vector<std::size_t> starts_;  // of each part
  std::size_t length_ = 0;
  std::u16string appended_;
};

/// Appends the UTF-8 of `text` to `out`, with a lone surrogate as U+FFFD, as a browser's
/// TextEncoder writes it.
void AppendUtf8(std::u16string_view text, std::string& out);

}  // namespace slovokrut::web
