#pragma once

// The page's output, «Результат», as the core keeps it: the results of the commands one after
// another, each a CompactText of its own (a byte for most characters of a Russian text), so
// that a result added never moves the ones before it. A command writes its result apart, and
// it becomes part of the output only once the command is done: a refused command leaves the
// output as it was. Each result starts a line: after one whose last line had no break, the
// next begins with one. The output is read as UTF-16 or UTF-8, a range at a time.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "web/compact_text.h"

namespace slovokrut::web {

class OutputStore {
 public:
  /// Starts a result to add, or to take the output's place, no part of the output until
  /// Commit. A result added begins with a line break when the output ends inside a line, the
  /// kind of break (CRLF or LF) its last line break was.
  void StartResult(bool replaces = false);
  /// Appends `units` to the result being written.
  void Append(std::u16string_view units);
  /// Units of the result being written, the break StartResult put first aside.
  std::size_t Appended() const { return result_ ? result_->Length() - lead_ : 0; }

  /// What was written becomes the output's last part, or the whole output; a result of
  /// nothing adds nothing (and one that replaces leaves the output empty). Without a result
  /// started, nothing changes.
  void Commit();
  /// What was written is dropped.
  void Discard() {
    result_.reset();
    lead_ = 0;
  }
  /// The output holds `text` instead.
  void Replace(std::u16string_view text);
  void Clear();

  std::size_t Length() const { return length_; }
  /// Where the part that holds the unit `at` ends: a range of units to read must lie in one.
  std::size_t PartEnd(std::size_t at) const;
  /// Replaces `out` with the units [start, start + length), which lie in one part.
  void Units(std::size_t start, std::size_t length, std::u16string& out) const;
  std::u16string Units(std::size_t start, std::size_t length) const {
    std::u16string out;
    Units(start, length, out);
    return out;
  }
  /// Replaces `out` with the UTF-8 of the units [start, start + length), which lie in one
  /// part, as AppendUtf8 writes them.
  void Utf8(std::size_t start, std::size_t length, std::string& out) const;
  /// Line breaks among the units [start, start + length), which lie in one part.
  std::size_t LineBreaks(std::size_t start, std::size_t length) const;
  /// Bytes of the whole text in UTF-8, part after part.
  std::uint64_t Utf8Length() const;
  /// The whole text, part after part.
  std::u16string Text() const;

 private:
  std::size_t PartAt(std::size_t at) const;

  std::vector<std::unique_ptr<CompactText>> parts_;
  std::vector<std::size_t> starts_;  // of each part
  std::size_t length_ = 0;
  std::unique_ptr<CompactText> result_;
  bool replaces_ = false;
  std::size_t lead_ = 0;  // the break StartResult put before the result
};

}  // namespace slovokrut::web
