#pragma once

// Reads an input through one large buffer, by pieces: whole lines where the buffer holds
// them and a long line in parts, in memory that follows the buffer alone, never the length of
// a line or of the input.

#include <cstddef>
#include <string_view>
#include <vector>

namespace slovokrut::cli {

struct Line {
  std::string_view text;    ///< without its ending
  std::string_view ending;  ///< "\n", "\r\n", or empty for a last line without a newline
};

/// One line given with its ending, or the last line of an input that ends without one.
Line SplitLine(std::string_view line);

class LineReader {
 public:
  /// Reads from the open descriptor `fd`, which stays the caller's to close.
  explicit LineReader(int fd, std::size_t bufferSize = std::size_t{1} << 18);

  /// The bytes buffered after those consumed: the whole lines among them, or, when there is
  /// no line break in a full buffer, all of them, a part of a line that `continues` after
  /// them; at the end of the input, what is left (not continued). Valid until the next call;
  /// false at the end of the input. What Consume does not take is given again, with more
  /// after it when the line goes on. Throws InputError (without a file name) when reading
  /// fails.
  bool NextPiece(std::string_view& piece, bool& continues);

  /// The same, but no further than the end of the first line.
  bool NextOfLine(std::string_view& part, bool& continues);

  /// Takes the first `size` bytes of what the last NextPiece or NextOfLine gave.
  void Consume(std::size_t size) { begin_ += size; }

 private:
  bool Fill();
  bool Offer(std::string_view& piece, bool& continues, bool firstLine);

  int fd_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool eof_ = false;
};

}  // namespace slovokrut::cli
