#include "cli/piece_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/cli_error.h"
#include "cli/input_lines.h"
#include "cli/system_error_text.h"
#include "core/text/utf8.h"

namespace slovokrut::cli {
namespace {

std::size_t CountNewlines(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  std::size_t count = 0;
#if defined(__SSE2__)
  // Each byte lane counts its newlines (a match is -1, subtracted), summed before it can wrap.
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i zero = _mm_setzero_si128();
  while (end - p >= 16) {
    __m128i lanes = zero;
    for (int k = 0; k < 255 && end - p >= 16; ++k, p += 16) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      lanes = _mm_sub_epi8(lanes, _mm_cmpeq_epi8(block, newline));
    }
    const __m128i sums = _mm_sad_epu8(lanes, zero);
    count += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
             static_cast<std::size_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
  }
#endif
  for (; p < end; ++p) count += *p == '\n';
  return count;
}

}  // namespace

PieceInput::PieceInput(int fd, std::string name, std::size_t bufferSize, bool utf8)
    : reader_(fd, bufferSize), fd_(fd), name_(std::move(name)), utf8_(utf8) {
  struct stat info {};
  if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
    start_ = lseek(fd, 0, SEEK_CUR);
    readAgain_ = start_ >= 0;
  }
}

bool PieceInput::Next(std::string_view& piece, bool& continues) {
  return Offer(piece, continues, false);
}

bool PieceInput::NextOfLine(std::string_view& part, bool& continues) {
  return Offer(part, continues, true);
}

bool PieceInput::Offer(std::string_view& piece, bool& continues, bool firstLine) {
  try {
    if (!(firstLine ? reader_.NextOfLine(piece, continues) : reader_.NextPiece(piece, continues))) {
      return false;
    }
  } catch (const InputError& e) {
    throw InputError(name_ + ": " + e.what());
  }
  left_ = piece;
  return true;
}

void PieceInput::Consume(std::size_t size) {
  const std::string_view taken = left_.substr(0, size);
  const std::size_t nl = taken.rfind('\n');
  if (nl == std::string_view::npos) {
    lineBytes_ += taken.size();
    if (utf8_) lineCharacters_ += CountUtf8Characters(taken);
  } else {
    const std::string_view rest = taken.substr(nl + 1);
    lineBytes_ = rest.size();
    lineCharacters_ = utf8_ ? CountUtf8Characters(rest) : 0;
    if (!readAgain_) breaks_ += CountNewlines(taken);
  }
  taken_ += size;
  left_.remove_prefix(size);
  reader_.Consume(size);
}

std::uint64_t PieceInput::BreaksBefore(std::uint64_t offset) const {
  if (!readAgain_) return breaks_;
  std::vector<char> chunk(std::size_t{1} << 16);
  std::uint64_t breaks = 0;
  for (std::uint64_t at = 0; at < offset;) {
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(chunk.size(), offset - at));
    const ssize_t n = pread(fd_, chunk.data(), want, start_ + static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    // A file cut short since it was read: the line is counted as far as it goes.
    if (n <= 0) break;
    breaks += CountNewlines({chunk.data(), static_cast<std::size_t>(n)});
    at += static_cast<std::uint64_t>(n);
  }
  return breaks;
}

std::size_t PieceInput::LineAt(std::size_t at) const {
  const std::string_view before = left_.substr(0, at);
  return static_cast<std::size_t>(BreaksBefore(taken_) + CountNewlines(before) + 1);
}

std::size_t PieceInput::BytesBefore(std::size_t at) const {
  const std::string_view before = left_.substr(0, at);
  const std::size_t nl = before.rfind('\n');
  if (nl != std::string_view::npos) return at - nl - 1;
  return static_cast<std::size_t>(lineBytes_ + at);
}

std::size_t PieceInput::CharactersBefore(std::size_t at) const {
  if (!utf8_) return BytesBefore(at);
  const std::string_view before = left_.substr(0, at);
  const std::size_t nl = before.rfind('\n');
  if (nl != std::string_view::npos) return CountUtf8Characters(before.substr(nl + 1));
  return static_cast<std::size_t>(lineCharacters_ + CountUtf8Characters(before));
}

void PieceInput::Refuse(std::size_t at, const TransformError& e) const {
  throw InputError(RefusalText(name_, LineAt(at), e, left_.substr(std::min(at, left_.size()))));
}

}  // namespace slovokrut::cli
