#include "cli/line_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace slovokrut::cli {
namespace {

// A pipe whose far end is fed `input` in small writes, so that reads return short counts.
class SlowPipe {
 public:
  explicit SlowPipe(const std::string& input) {
    if (pipe(fds_) != 0) throw std::runtime_error("pipe");
    writer_ = std::thread([this, &input] {
      for (std::size_t i = 0; i < input.size(); i += 7) {
        const std::size_t n = std::min<std::size_t>(7, input.size() - i);
        if (write(fds_[1], input.data() + i, n) != static_cast<ssize_t>(n)) break;
      }
      close(fds_[1]);
    });
  }
  ~SlowPipe() {
    writer_.join();
    close(fds_[0]);
  }
  SlowPipe(const SlowPipe&) = delete;
  SlowPipe& operator=(const SlowPipe&) = delete;

  int ReadEnd() const { return fds_[0]; }

 private:
  int fds_[2];
  std::thread writer_;
};

// Reads `input` through a pipe with a reader of `bufferSize` bytes, taking `take` bytes at
// most of each piece (or part of the first line, with `ofLine`); returns the pieces, each
// followed by "|" and, when the line goes on after it, by "+".
std::string ReadPieces(const std::string& input, std::size_t bufferSize, bool ofLine = false,
                       std::size_t take = std::string::npos) {
  const SlowPipe source(input);
  std::string out;
  LineReader reader(source.ReadEnd(), bufferSize);
  std::string_view piece;
  bool continues = false;
  while (ofLine ? reader.NextOfLine(piece, continues) : reader.NextPiece(piece, continues)) {
    const std::size_t taken = std::min(take, piece.size());
    out += std::string(piece.substr(0, taken)) + "|" + (continues ? "+" : "");
    reader.Consume(taken);
  }
  return out;
}

// The pieces put back together, without the marks.
std::string Joined(const std::string& pieces) {
  std::string joined;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (pieces[i] == '|') {
      if (i + 1 < pieces.size() && pieces[i + 1] == '+') ++i;
    } else {
      joined += pieces[i];
    }
  }
  return joined;
}

const std::string kLines = std::string("abc\n") + "\r\n" + "\n" + "0123456789012345\r\n" +
                           std::string(40, 'x') + "\n" + "a\rb\n" + "last\r";

// Every buffer size around the lengths of the lines, so that lines end exactly at, just
// before and just after a buffer's end: the pieces are the input, and a piece that the line
// does not go on after ends with a line break or the input.
TEST(LineReader, PiecesAreTheInputWhateverTheBufferSize) {
  for (const bool ofLine : {false, true}) {
    for (std::size_t size = 1; size <= 64; ++size) {
      const std::string pieces = ReadPieces(kLines, size, ofLine);
      EXPECT_EQ(Joined(pieces), kLines) << "buffer " << size;
      for (std::size_t bar = pieces.find('|'); bar != std::string::npos;
           bar = pieces.find('|', bar + 1)) {
        const bool last = bar + 1 == pieces.size();
        if (!last && pieces[bar + 1] == '+') continue;
        ASSERT_GT(bar, 0U);
        if (!last) {
          EXPECT_EQ(pieces[bar - 1], '\n') << "buffer " << size << ": " << pieces;
        }
      }
    }
  }
}

// A piece holds every whole line buffered; a part of the first line ends with that line.
TEST(LineReader, APieceTakesEveryBufferedLineAndAPartOfALineOnlyOne) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string input = "a\nbb\r\nccc\ndd";
  ASSERT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fds[1]);
  LineReader reader(fds[0], 1024);
  std::string_view piece;
  bool continues = true;
  ASSERT_TRUE(reader.NextOfLine(piece, continues));
  EXPECT_EQ(piece, "a\n");
  EXPECT_FALSE(continues);
  reader.Consume(piece.size());
  ASSERT_TRUE(reader.NextPiece(piece, continues));
  EXPECT_EQ(piece, "bb\r\nccc\n");
  reader.Consume(piece.size());
  ASSERT_TRUE(reader.NextPiece(piece, continues));
  EXPECT_EQ(piece, "dd");
  EXPECT_FALSE(continues);
  reader.Consume(piece.size());
  EXPECT_FALSE(reader.NextPiece(piece, continues));
  close(fds[0]);
}

// What Consume leaves is given again, with what follows it.
TEST(LineReader, WhatIsNotConsumedComesAgain) {
  for (std::size_t size = 2; size <= 64; ++size) {
    EXPECT_EQ(Joined(ReadPieces(kLines, size, false, 1)), kLines) << "buffer " << size;
  }
}

// A line longer than the buffer comes in parts of the buffer's size, each but its last one
// marked as going on.
TEST(LineReader, ALongLineComesInParts) {
  EXPECT_EQ(ReadPieces(std::string(10, 'x') + "\nyy", 4), "xxxx|+xxxx|+xx\n|yy|");
}

TEST(LineReader, EmptyInputHasNoPieces) { EXPECT_EQ(ReadPieces("", 8), ""); }

TEST(LineReader, ZeroBytesStayInTheLine) {
  const std::string input("a\0b\n\0", 5);
  EXPECT_EQ(Joined(ReadPieces(input, 2)), input);
}

}  // namespace
}  // namespace slovokrut::cli
