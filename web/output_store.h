#pragma once

// The page's output, «Результат», as the core keeps it: the results of the commands one after
// another, in UTF-16, each in memory of its own, so that a result added never moves the ones
// before it. A command writes its result apart, and it becomes part of the output only once the
// command is done: a refused command leaves the output as it was. Each result starts a line:
// after one whose last line had no break, the next begins with one.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovokrut::web {

class OutputStore {
 public:
  /// Starts a result to add and returns where it is written, no part of the output until
  /// Commit: empty, or a line break when the output ends inside a line, the kind of break
  /// (CRLF or LF) its last line break was.
  std::u16string& StartResult();
  /// The result being written.
  std::u16string& Appended() { return appended_; }

  /// What was written becomes the output's last part; a result of nothing adds nothing.
  void Commit();
  /// What was written is dropped.
  void Discard() {
    appended_.clear();
    lead_ = 0;
  }
  /// The output holds `text` instead.
  void Replace(std::u16string text);
  void Clear();

  std::size_t Length() const { return length_; }
  /// Where the part that holds the unit `at` ends: a range of units to read must lie in one.
  std::size_t PartEnd(std::size_t at) const;
  /// The units [start, start + length), which lie in one part.
  std::u16string_view Units(std::size_t start, std::size_t length) const;
  /// Bytes of the whole text in UTF-8, as AppendUtf8 writes it.
  std::uint64_t Utf8Length() const;
  /// The whole text, part after part.
  std::u16string Text() const;

 private:
  std::size_t PartAt(std::size_t at) const;

  std::vector<std::u16string> parts_;
  std::vector<std::size_t> starts_;  // of each part
  std::size_t length_ = 0;
  std::u16string appended_;
  std::size_t lead_ = 0;  // the break StartResult put before the result
};

/// Appends the UTF-8 of `text` to `out`, with a lone surrogate as U+FFFD, as a browser's
/// TextEncoder writes it.
void AppendUtf8(std::u16string_view text, std::string& out);

}  // namespace slovokrut::web
