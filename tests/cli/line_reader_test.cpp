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

// Reads `input` through a pipe with a reader of `bufferSize` bytes; returns the lines put
// back together with their endings marked.
std::string ReadAll(const std::string& input, std::size_t bufferSize) {
  const SlowPipe source(input);
  std::string out;
  LineReader reader(source.ReadEnd(), bufferSize);
  Line line;
  while (reader.Next(line)) {
    out += std::string(line.text) + "|" + std::string(line.ending) + "|";
  }
  return out;
}

// Reads `input` as ReadAll does but by NextLines; returns the blocks, each followed by "|".
std::string ReadBlocks(const std::string& input, std::size_t bufferSize) {
  const SlowPipe source(input);
  std::string out;
  LineReader reader(source.ReadEnd(), bufferSize);
  std::string_view lines;
  while (reader.NextLines(lines)) out += std::string(lines) + "|";
  return out;
}

// The blocks put together are the input, and each ends with a line's newline, or is the
// last line of an input without one.
TEST(LineReader, NextLinesGivesWholeLinesWhateverTheBufferSize) {
  const std::string input = std::string("abc\n") + "\r\n" + "\n" + "0123456789012345\r\n" +
                            std::string(40, 'x') + "\n" + "a\rb\n" + "last\r";
  for (std::size_t size = 1; size <= 64; ++size) {
    const std::string blocks = ReadBlocks(input, size);
    std::string joined;
    std::size_t start = 0;
    for (std::size_t bar; (bar = blocks.find('|', start)) != std::string::npos; start = bar + 1) {
      const std::string block = blocks.substr(start, bar - start);
      ASSERT_FALSE(block.empty()) << "buffer " << size;
      joined += block;
      if (joined.size() < input.size()) {
        EXPECT_EQ(block.back(), '\n') << "buffer " << size << ": " << block;
      }
    }
    EXPECT_EQ(joined, input) << "buffer " << size;
  }
}

// What one read brings comes as one block of its whole lines; the partial line waits.
TEST(LineReader, NextLinesTakesEveryBufferedLineAtOnce) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  const std::string input = "a\nbb\r\nccc\ndd";
  ASSERT_EQ(write(fds[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
  close(fds[1]);
  LineReader reader(fds[0], 1024);
  std::string_view lines;
  ASSERT_TRUE(reader.NextLines(lines));
  EXPECT_EQ(lines, "a\nbb\r\nccc\n");
  ASSERT_TRUE(reader.NextLines(lines));
  EXPECT_EQ(lines, "dd");
  EXPECT_FALSE(reader.NextLines(lines));
  close(fds[0]);
}

TEST(LineReader, NextLinesOnEmptyInputHasNone) { EXPECT_EQ(ReadBlocks("", 8), ""); }

// Every buffer size around the lengths of the lines, so that lines end exactly at, just
// before and just after a buffer's end.
TEST(LineReader, SplitsLinesWhateverTheBufferSize) {
  const std::string input = std::string("abc\n") + "\r\n" + "\n" + "0123456789012345\r\n" +
                            std::string(40, 'x') + "\n" + "a\rb\n" + "last\r";
  const std::string expected = std::string("abc|\n|") + "|\r\n|" + "|\n|" +
                               "0123456789012345|\r\n|" + std::string(40, 'x') + "|\n|" +
                               "a\rb|\n|" + "last\r||";
  for (std::size_t size = 1; size <= 64; ++size) {
    EXPECT_EQ(ReadAll(input, size), expected) << "buffer " << size;
  }
}

TEST(LineReader, EmptyInputHasNoLines) { EXPECT_EQ(ReadAll("", 8), ""); }

TEST(LineReader, ZeroBytesStayInTheLine) {
  const std::string input("a\0b\n\0", 5);
  EXPECT_EQ(ReadAll(input, 2), std::string("a\0b|\n|\0||", 9));
}

}  // namespace
}  // namespace slovokrut::cli
