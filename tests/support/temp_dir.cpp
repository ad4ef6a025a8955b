/*
 * Makes a uniquely named directory under the system's temporary path and deletes the whole tree
 * with the object.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace slovokrut::test {

TempDir::TempDir() {
  // mkdtemp overwrites the X's in place, so the pattern needs a writable buffer.
  std::string pattern = (std::filesystem::temp_directory_path() / "slovokrut-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // Keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& content) const {
  const std::string file = path_ + "/" + name;
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

}  // namespace slovokrut::test
