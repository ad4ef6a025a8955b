#pragma once

#include <string>

namespace slovokrut::test {

/// An open file that no name leads to, holding `content`, to be read from its start through
/// fd(); closed on destruction.
class TempFile {
 public:
  explicit TempFile(const std::string& content);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace slovokrut::test
