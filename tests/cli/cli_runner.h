#pragma once

// Runs the built slovokrut-cli as a child process with a given standard input.

#include <string>
#include <vector>

namespace slovokrut::test {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

/// Runs the program with `args` (without the program name), feeding it `input`.
CliResult RunCli(const std::vector<std::string>& args, const std::string& input = {});

/// A fresh directory for one case's files, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  /// Writes `content` to the file `name` in the directory and returns its path.
  std::string Write(const std::string& name, const std::string& content) const;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

/// Code page 1251 bytes of UTF-8 text the code page holds.
std::string W(const std::string& utf8);

}  // namespace slovokrut::test
