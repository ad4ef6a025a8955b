#include "cli/quick_lines.h"

#include <algorithm>

#include "core/text/utf8.h"

namespace slovokrut::cli {
namespace {

// Input bytes per call of the rewrite, before the growth of the letters.
constexpr std::size_t kChunk = std::size_t{1} << 16;

// The most output room asked for at once: a line that would need more is written in pieces,
// so that memory follows neither the line's length nor the syllable's.
constexpr std::size_t kRoom = std::size_t{1} << 18;

// Writes the whole `line` (ending included) in pieces; false, having written nothing, when
// it is not UTF-8 to its end.
bool RewriteInPieces(const LetterRewrite& rewrite, std::string_view line, Output& output) {
  // Nothing of a line that is not UTF-8 may be written, and its pieces are written as they go.
  if (WellFormedUtf8Length(line) < line.size()) return false;
  // A piece holds at least one character, however long the entries.
  const std::size_t step =
      std::max<std::size_t>(4, (kRoom - rewrite.MaxUtf8Output(0)) / rewrite.Utf8Growth());
  // The room for the largest piece is made first: none of the pieces then needs memory that
  // might not be there once part of the line is written.
  output.Reserve(rewrite.MaxUtf8Output(step));
  for (std::size_t at = 0; at < line.size();) {
    std::size_t to = std::min(line.size(), at + step);
    // Back to the start of a character; a character is at most four bytes.
    while (to < line.size() && IsUtf8Continuation(static_cast<unsigned char>(line[to]))) --to;
    const std::string_view piece = line.substr(at, to - at);
    std::size_t produced = 0;
    rewrite.RewriteUtf8(piece, output.Reserve(rewrite.MaxUtf8Output(piece.size())), produced);
    output.Commit(produced);
    at = to;
  }
  return true;
}

}  // namespace

std::size_t RewriteLines(const LetterRewrite& rewrite, std::string_view lines, Output& output) {
  const std::size_t chunk = std::max<std::size_t>(1024, kChunk / rewrite.Utf8Growth());
  std::size_t done = 0;
  while (done < lines.size()) {
    // Whole lines of about `chunk` bytes, so that what is committed is whole lines.
    std::size_t end = lines.size();
    if (lines.size() - done > chunk) {
      const std::size_t nl = lines.find('\n', done + chunk - 1);
      if (nl != std::string_view::npos) end = nl + 1;
    }
    const std::string_view piece = lines.substr(done, end - done);
    if (rewrite.MaxUtf8Output(piece.size()) > kRoom) {
      // Lines too long to rewrite within the room: one at a time, each in pieces.
      for (std::size_t at = done; at < end;) {
        const std::size_t nl = lines.find('\n', at);
        const std::size_t lineEnd = nl < end ? nl + 1 : end;
        if (!RewriteInPieces(rewrite, lines.substr(at, lineEnd - at), output)) return at;
        at = lineEnd;
      }
      done = end;
      continue;
    }
    char* out = output.Reserve(rewrite.MaxUtf8Output(piece.size()));
    std::size_t produced = 0;
    const std::size_t used = rewrite.RewriteUtf8(piece, out, produced);
    if (used < piece.size()) {
      // Back to the start of the line that stopped the rewrite: only the lines before it
      // are written.
      const std::size_t nl = piece.substr(0, used).rfind('\n');
      const std::size_t lineStart = nl == std::string_view::npos ? 0 : nl + 1;
      rewrite.RewriteUtf8(piece.substr(0, lineStart), out, produced);
      output.Commit(produced);
      return done + lineStart;
    }
    output.Commit(produced);
    done = end;
  }
  return done;
}

void InsertLines(std::string_view lines, std::string_view syllable, InsertMode mode,
                 Output& output) {
  // Unless one letter's insertion is longer.
  const std::size_t room = std::max(kRoom, GrowthPerLetter(syllable.size(), mode) + 1);
  while (!lines.empty()) {
    // The same room every time: only the first Reserve can need memory, before anything of
    // these lines is written.
    std::size_t produced = 0;
    const std::size_t done =
        InsertSyllableInto(lines, syllable, mode, output.Reserve(room), room, produced);
    output.Commit(produced);
    lines.remove_prefix(done);
  }
}

}  // namespace slovokrut::cli
