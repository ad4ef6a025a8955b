/*
 * Puts the content into a new temporary file and rewinds it for reading.
 */
#include "tests/support/temp_file.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace slovokrut::test {

TempFile::TempFile(const std::string& content) {
  std::string name = (std::filesystem::temp_directory_path() / "slovokrut-test-XXXXXX").string();
  fd_ = mkstemp(name.data());
  if (fd_ < 0) throw std::runtime_error("mkstemp failed");
  // The open descriptor keeps the data alive without a name.
  unlink(name.c_str());
  if (write(fd_, content.data(), content.size()) != static_cast<ssize_t>(content.size()) ||
      lseek(fd_, 0, SEEK_SET) != 0) {
    // A throwing constructor runs no destructor, so the descriptor is closed here.
    close(fd_);
    throw std::runtime_error("writing the temporary file failed");
  }
}

TempFile::~TempFile() { close(fd_); }

}  // namespace slovokrut::test
