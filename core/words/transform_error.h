#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace slovokrut {

/// A text that the core refuses to transform. The message says in Russian (UTF-8) what is
/// wrong, as it reads after a place or «slovokrut-cli: »: without a closing full stop, and
/// most in lower case; where it is wrong, the line and the column, is data that RefusalWords
/// puts before it.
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

/// A text, or a result, longer than the memory there is or than a size can count on this
/// platform: the refusal the core makes before it would allocate or write such a size.
class OutOfMemory : public TransformError {
 public:
  OutOfMemory();
};

/// "N символ", "N символа" or "N символов", as Russian grammar wants after the number N.
std::string CharacterCountPhrase(std::size_t count);

/// The refusal with its place before it when it concerns line `line` (0: none): "строка N: ",
/// then ", столбец M" where the column is known, or ", байт M" where the text stops being
/// UTF-8, before the colon. In lower case, as after «slovokrut-cli: ФАЙЛ: »; Sentence makes
/// it stand on its own.
std::string RefusalWords(const TransformError& e, std::size_t line);

/// The refusal at the line it names itself.
inline std::string RefusalWords(const TransformError& e) { return RefusalWords(e, e.line()); }

}  // namespace slovokrut
