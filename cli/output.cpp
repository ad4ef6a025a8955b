#include "cli/output.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "cli/cli_error.h"
#include "cli/system_error_text.h"

namespace slovokrut::cli {

Output::Output(int fd, std::size_t bufferSize) : fd_(fd), buffer_(bufferSize) {}

void Output::Write(std::string_view text) {
  // An empty view may have no data at all, which memcpy must not be given.
  if (text.empty()) return;
  if (held_ == kNone && text.size() > buffer_.size() - used_) {
    Flush();
    if (text.size() >= buffer_.size()) {
      WriteAll(text.data(), text.size());
      return;
    }
  }
  std::memcpy(Reserve(text.size()), text.data(), text.size());
  used_ += text.size();
}

char* Output::Reserve(std::size_t size) {
  MakeRoom(size);
  return buffer_.data() + used_;
}

void Output::MakeRoom(std::size_t size) {
  if (size <= buffer_.size() - used_) return;
  if (held_ != kNone) {
    // What comes before the held part goes out; the held part moves to the front.
    WriteAll(buffer_.data(), held_);
    std::memmove(buffer_.data(), buffer_.data() + held_, used_ - held_);
    used_ -= held_;
    held_ = 0;
    if (size <= buffer_.size() - used_) return;
    if (used_ + size <= holdLimit_) {
      buffer_.resize(std::max(used_ + size, std::min(holdLimit_, 2 * buffer_.size())));
      return;
    }
    // Too long to hold back: written as it comes.
    held_ = kNone;
  }
  Flush();
  if (size > buffer_.size()) buffer_.resize(size);
}

void Output::Hold(std::size_t limit) {
  held_ = used_;
  holdLimit_ = limit;
}

void Output::DropHeld() {
  if (held_ == kNone) return;
  used_ = held_;
  held_ = kNone;
}

void Output::Flush() {
  const std::size_t size = used_;
  used_ = 0;
  held_ = held_ == kNone ? kNone : 0;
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
