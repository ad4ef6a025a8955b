#pragma once

// The command line's failures. Each carries the whole message for standard error (UTF-8,
// without the program name); the exit code follows from the type.

#include <stdexcept>
#include <string>

namespace slovokrut::cli {

/// The command line itself is wrong: exit code 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An input or the output failed: exit code 1.
class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// An input cannot be read or is not a text the mode accepts.
class InputError : public Failure {
 public:
  using Failure::Failure;
};

/// Standard output cannot be written.
class OutputError : public Failure {
 public:
  using Failure::Failure;
};

/// An input, the output or memory failed.
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsageError = 2;

}  // namespace slovokrut::cli
