#pragma once

// Standard output through one large buffer, written out whole lines at a time, and a long
// line held back up to a bound so that it is written whole or not at all.

#include <cstddef>
#include <string_view>
#include <vector>

namespace slovokrut::cli {

class Output {
 public:
  explicit Output(int fd, std::size_t bufferSize = std::size_t{1} << 18);

  /// Appends `text`; throws OutputError when writing fails.
  void Write(std::string_view text);

  /// Room for `size` bytes after what is appended, to be written in place and kept with
  /// Commit. Writes out what is appended first when the room is not there; the buffer grows
  /// when it is smaller than `size`. Throws OutputError when writing fails.
  char* Reserve(std::size_t size);

  /// Appends the first `size` bytes of the room the last Reserve gave.
  void Commit(std::size_t size) { used_ += size; }

  /// Writes out everything appended so far; throws OutputError when writing fails.
  void Flush();

  /// From here on what is appended is held back, not written out, until Release, up to
  /// `limit` bytes: a line that ends within them is written whole or, after DropHeld, not
  /// at all. Past the limit, what is held is written out and the rest as it comes.
  void Hold(std::size_t limit = kHoldLimit);
  void Release() { held_ = kNone; }
  bool Holding() const { return held_ != kNone; }
  /// Forgets what is held back.
  void DropHeld();

  /// The bytes of a long line held back at most by default.
  static constexpr std::size_t kHoldLimit = std::size_t{1} << 22;

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Makes room for `size` more bytes after those appended.
  void MakeRoom(std::size_t size);
  void WriteAll(const char* data, std::size_t size);

  int fd_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
  // Where what is held back starts in `buffer_`, or kNone.
  std::size_t held_ = kNone;
  std::size_t holdLimit_ = 0;
};

}  // namespace slovokrut::cli
