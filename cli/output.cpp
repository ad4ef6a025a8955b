/*
 * Gathers output in buffer_, whose first used_ bytes await writing, and passes them to the
 * descriptor when room runs out or Flush is called.
 */
#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/cli_error.h"
#include "cli/system_error_text.h"

namespace slovokrut::cli {

Output::Output(int fd, std::size_t bufferSize) : fd_(fd), buffer_(bufferSize) {}

void Output::Write(std::string_view text) {
  // An empty view may have no data at all, which memcpy must not be given.
  if (text.empty()) return;
  if (text.size() > buffer_.size() - used_) {
    Flush();
    // Text that would fill the whole buffer skips it; the Flush above keeps the order.
    if (text.size() >= buffer_.size()) {
      WriteAll(text.data(), text.size());
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, text.data(), text.size());
  used_ += text.size();
}

char* Output::Reserve(std::size_t size) {
  if (size > buffer_.size() - used_) {
    Flush();
    // Growing may move the buffer, so pointers from an earlier Reserve are no longer valid.
    if (size > buffer_.size()) buffer_.resize(size);
  }
  return buffer_.data() + used_;
}

void Output::Flush() {
  const std::size_t size = used_;
  // Cleared before writing, so a failed write is not repeated by a later Flush.
  used_ = 0;
  WriteAll(buffer_.data(), size);
}

void Output::WriteAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd_, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw OutputError("ошибка записи: " + SystemErrorText(errno));
    }
    // write may take only part of the data.
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

}  // namespace slovokrut::cli
