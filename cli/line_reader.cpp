/*
 * Hands out views into one fixed buffer, where the bytes from begin_ to end_ are read but not yet
 * consumed. Offer looks for a line break among them and calls Fill only when there is none and the
 * buffer has room. A caller alternates NextPiece or NextOfLine with Consume, and whatever it
 * leaves unconsumed comes again.
 */
#include "cli/line_reader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/cli_error.h"
#include "cli/system_error_text.h"

namespace slovokrut::cli {
Line SplitLine(std::string_view line) {
  if (line.empty() || line.back() != '\n') return {line, {}};
  std::string_view text = line.substr(0, line.size() - 1);
  // "ab\r\n" splits into "ab" and "\r\n"; a '\r' with no '\n' after it stays in the text.
  if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  return {text, line.substr(text.size())};
}

LineReader::LineReader(int fd, std::size_t bufferSize) : fd_(fd), buffer_(bufferSize) {}

bool LineReader::Fill() {
  if (eof_) return false;
  for (;;) {
    // The caller must leave room: a read of zero bytes returns 0 and would pass for the end of the
    // input.
    const ssize_t n = read(fd_, buffer_.data() + end_, buffer_.size() - end_);
    if (n > 0) {
      end_ += static_cast<std::size_t>(n);
      return true;
    }
    if (n == 0) {
      eof_ = true;
      return false;
    }
    if (errno != EINTR) throw InputError("ошибка чтения: " + SystemErrorText(errno));
  }
}

bool LineReader::Offer(std::string_view& piece, bool& continues, bool firstLine) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const std::size_t available = end_ - begin_;
    if (available > 0) {
      // The first break ends one line; the last one takes in every whole line buffered.
      const void* nl =
          firstLine ? std::memchr(start, '\n', available) : memrchr(start, '\n', available);
      if (nl != nullptr) {
        piece = {start, static_cast<std::size_t>(static_cast<const char*>(nl) - start) + 1};
        continues = false;
        return true;
      }
    }
    // No line break buffered: read more after what is there while there is room.
    if (begin_ > 0) {
      // Moving the rest to the front makes room for the read, and overwrites what earlier views
      // pointed at.
      std::memmove(buffer_.data(), start, available);
      begin_ = 0;
      end_ = available;
    }
    if (end_ == buffer_.size() || !Fill()) break;
  }
  if (begin_ == end_) return false;
  piece = {buffer_.data() + begin_, end_ - begin_};
  // Without a break, a full buffer means the line goes on, while the end of the input closes it.
  continues = !eof_;
  return true;
}

bool LineReader::NextPiece(std::string_view& piece, bool& continues) {
  return Offer(piece, continues, false);
}

bool LineReader::NextOfLine(std::string_view& part, bool& continues) {
  return Offer(part, continues, true);
}

}  // namespace slovokrut::cli
