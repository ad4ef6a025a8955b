#pragma once

// Standard output through one large buffer, written out whole lines at a time.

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

 private:
  void WriteAll(const char* data, std::size_t size);

  int fd_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace slovokrut::cli
