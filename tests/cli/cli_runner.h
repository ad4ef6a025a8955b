#pragma once

// Runs the built slovokrut-cli as a child process with a given standard input.

#include <string>
#include <vector>

#include "tests/support/cp1251_literals.h"
#include "tests/support/temp_dir.h"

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
  /// Standard input a pipe that the input is written into, as from another program.
  bool pipedInput = false;
  /// A file that standard input is read from, instead of one holding the input.
  std::string inputFrom = {};
  /// Standard input a pipe, which cannot be read twice, that the input is written into this
  /// many times over (0: a file holding it once). The writer stops when the program does.
  std::size_t pipedTimes = 0;
  /// A file that standard output is appended to, instead of one of its own. The result's
  /// `out` is then what the run appended to a regular file, and empty for any other file.
  std::string appendOutputTo = {};
  /// Environment entries beside the test's own, "NAME=value".
  std::vector<std::string> environment = {};
  /// Run as the user nobody when the test runs as root, for whom a file's mode holds as it
  /// does for any other user. The files of standard input and output are opened before, and
  /// the program run is a copy in a folder of its own, wherever the build lies.
  bool asNobody = false;
};

/// Runs the program with `args` (without the program name), feeding it `input`.
CliResult RunCli(const std::vector<std::string>& args, const std::string& input = {},
                 const Child& child = {});

/// Code page 1251 bytes of UTF-8 text the code page holds, as every test program writes them.
using slovokrut::Cp1251Of;

}  // namespace slovokrut::test
