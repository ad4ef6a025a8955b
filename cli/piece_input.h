#pragma once

// One input as the line's road reads it: pieces of it in order (line_reader.h), and where
// in the input a byte of a piece lies, by line and by the byte or the character in the line,
// for a refusal's message. The line is counted only when a message needs it: in a file,
// by reading the file again up to the refused byte; in a pipe, which cannot be read again,
// by counting the line breaks of each piece as it is taken.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/line_reader.h"
#include "core/words/transform_error.h"

namespace slovokrut::cli {

class PieceInput {
 public:
  /// Reads the open descriptor `fd`, called `name` in messages, through a buffer of
  /// `bufferSize` bytes. `utf8`: a column counts the characters of UTF-8 text, else bytes.
  PieceInput(int fd, std::string name, std::size_t bufferSize, bool utf8);

  /// The next piece, as LineReader::NextPiece gives it; throws InputError, with the name,
  /// when reading fails.
  bool Next(std::string_view& piece, bool& continues);
  /// The same, no further than the end of the line.
  bool NextOfLine(std::string_view& part, bool& continues);
  /// Takes the first `size` bytes of what is left of the last piece or part.
  void Consume(std::size_t size);

  /// Whether what is taken so far ends with a whole line.
  bool AtLineStart() const { return lineBytes_ == 0; }

  /// Of the byte `at` of what is left of the last piece or part: its line, counted from 1,
  /// and how many bytes and characters (bytes unless `utf8`) of its line come before it.
  std::size_t LineAt(std::size_t at) const;
  std::size_t BytesBefore(std::size_t at) const;
  std::size_t CharactersBefore(std::size_t at) const;

  /// Throws the InputError that refuses the line that byte `at` lies in for `e`.
  [[noreturn]] void Refuse(std::size_t at, const TransformError& e) const;

  const std::string& name() const { return name_; }

 private:
  bool Offer(std::string_view& piece, bool& continues, bool firstLine);
  // Line breaks in the input before the byte that was `offset` bytes after the start.
  std::uint64_t BreaksBefore(std::uint64_t offset) const;

  LineReader reader_;
  int fd_;
  std::string name_;
  bool utf8_;
  std::string_view left_;  // what is left of the last piece
  std::uint64_t taken_ = 0;
  // A file is read again from `start_` for its line count; a pipe counts as it goes.
  bool readAgain_ = false;
  off_t start_ = 0;
  std::uint64_t breaks_ = 0;
  // Of the line that what is taken ends in.
  std::uint64_t lineBytes_ = 0;
  std::uint64_t lineCharacters_ = 0;
};

}  // namespace slovokrut::cli
