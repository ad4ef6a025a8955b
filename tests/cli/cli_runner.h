#pragma once

// Runs the built slovokrut-cli as a child process with a given standard input.

#include <string>
#include <vector>

#include "tests/core/cp1251_literals.h"

namespace slovokrut::test {

struct CliResult {
  int exitCode = -1;
  std::string out;
  std::string err;
};

/// How the child runs, where it differs from a plain run.
struct Child {
  /// Bytes of address space it may take; 0 for no limit.
  std::size_t memoryLimit = 0;
  /// Standard input closed rather than fed the input.
  bool closedInput = false;
  /// Standard input an empty pipe in non-blocking mode, whose writer stays open.
  bool nonBlockingInput = false;
  /// A file that standard input is read from, instead of one holding the input.
  std::string inputFrom = {};
  /// A file that standard output is appended to, instead of one of its own. The result's
  /// `out` is then what the run appended to a regular file, and empty for any other file.
  std::string appendOutputTo = {};
  /// Environment entries beside the test's own, "NAME=value".
  std::vector<std::string> environment = {};
};

/// Runs the program with `args` (without the program name), feeding it `input`.
CliResult RunCli(const std::vector<std::string>& args, const std::string& input = {},
                 const Child& child = {});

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

/// Code page 1251 bytes of UTF-8 text the code page holds: the core tests' own.
using slovokrut::W;

}  // namespace slovokrut::test
