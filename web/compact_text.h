#pragma once

// A text of UTF-16 units kept in a byte each: the code page 1251 byte of every unit the code
// page holds (most of a Russian text), and for any other unit, half a surrogate pair too, the
// byte 0x98, which the code page leaves unassigned, with the unit itself kept aside in order.
// Unit i of the text is byte i, so that a range of units is read without a search; the units
// aside are found from a count kept every few kilobytes. The bytes are held in chunks that
// never move, so the text grows without copying what it holds, and its memory is what it holds
// give or take a chunk. The line breaks are counted by the same blocks, so that those of a long
// text are counted at once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace slovokrut::web {

class CompactText {
 public:
  /// Appends `units`; throws OutOfMemory (or std::bad_alloc) when there is no room, and the
  /// text is then to be dropped.
  void Append(std::u16string_view units);

  std::size_t Length() const { return size_; }
  /// Bytes of the text in UTF-8, as AppendUtf8 writes it.
  std::uint64_t Utf8Length() const { return utf8_; }
  /// The last unit; 0 when empty.
  char16_t Back() const { return last_; }
  /// Whether the last line break is CRLF.
  bool LastBreakIsCrlf() const { return crlf_; }
  /// Line breaks among the units [start, start + length).
  std::size_t LineBreaks(std::size_t start, std::size_t length) const;

  /// Replaces `out` with the units [start, start + length), cut at the text's end.
  void Units(std::size_t start, std::size_t length, std::u16string& out) const;
  /// Replaces `out` with the UTF-8 of the units [start, start + length), cut at the text's end,
  /// as AppendUtf8 writes them.
  void Utf8(std::size_t start, std::size_t length, std::string& out) const;

 private:
  static constexpr std::size_t kChunk = std::size_t{1} << 20;
  static constexpr std::size_t kBlock = std::size_t{1} << 12;  // a count of the units aside

  unsigned char Byte(std::size_t at) const {
    return static_cast<unsigned char>(chunks_[at / kChunk][at % kChunk]);
  }
  /// Units aside before unit `at`, which is in the text.
  std::size_t AsideBefore(std::size_t at) const;
  /// Line breaks before unit `at`.
  std::size_t BreaksBefore(std::size_t at) const;
  /// Counts `units`, ASCII and letters with `letters` of them letters, written as `bytes` by
  /// NarrowUnits, into the text's line breaks, its UTF-8 length and its last unit.
  void TakeNarrowed(std::u16string_view units, const char* bytes, std::size_t letters);
  /// Bytes `byte` among [at, at + length), which lie in one chunk.
  std::size_t Count(std::size_t at, std::size_t length, unsigned char byte) const;

  std::vector<std::string> chunks_;
  std::size_t size_ = 0;
  std::u16string aside_;
  // At the start of each block: the units aside before it, and the line breaks.
  std::vector<std::size_t> asideBefore_;
  std::vector<std::size_t> breaksBefore_;
  std::size_t breaks_ = 0;
  std::uint64_t utf8_ = 0;
  char16_t last_ = 0;
  bool crlf_ = false;
};

/// Appends the UTF-8 of `text` to `out`, with a lone surrogate as U+FFFD, as a browser's
/// TextEncoder writes it.
void AppendUtf8(std::u16string_view text, std::string& out);

}  // namespace slovokrut::web
