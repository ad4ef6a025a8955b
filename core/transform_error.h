#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace slovokrut {

/// A text that the core refuses to transform; the message is a Russian sentence (UTF-8)
/// without a closing full stop, ready for the window's error box or a command-line error.
class TransformError : public std::runtime_error {
 public:
  explicit TransformError(const std::string& message, std::size_t line = 0, std::size_t column = 0)
      : std::runtime_error(message), line_(line), column_(column) {}

  /// Line the refusal concerns, counted from 1; 0 when no line is known.
  std::size_t line() const { return line_; }
  /// Character of the text where it stops being what was expected, counted from 1; 0 when
  /// the refusal concerns the text as a whole.
  std::size_t column() const { return column_; }

 private:
  std::size_t line_;
  std::size_t column_;
};

/// The grown text would not fit the buffer the routine was given.
class CapacityExceeded : public TransformError {
 public:
  CapacityExceeded(std::size_t length, std::size_t limit);

  /// Length the text would have, without its terminating zero.
  std::size_t length() const { return length_; }
  /// Longest text the buffer holds, without its terminating zero.
  std::size_t limit() const { return limit_; }

 private:
  std::size_t length_;
  std::size_t limit_;
};

/// "символ", "символа" or "символов" as Russian grammar wants after `count`.
std::string Characters(std::size_t count);

}  // namespace slovokrut
