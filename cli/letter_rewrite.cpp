#include "cli/letter_rewrite.h"

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cli/cli_error.h"
#include "core/cp1251.h"
#include "core/utf8.h"

namespace slovokrut::cli {
namespace {

// The two-byte sequences D0 80 .. D1 BF are the characters U+0400 .. U+047F; entry i is for
// U+0400 + i, its lead's low bit then the continuation's six bits.
constexpr unsigned kEntries = 128;
constexpr char32_t kFirst = 0x400;

// Slack after the room for the output, for the sixteen-byte copies.
constexpr std::size_t kSlack = 16;

// Input bytes per call of Rewrite from RewriteLines, before the growth of the letters.
constexpr std::size_t kChunk = std::size_t{1} << 16;

// The most output room RewriteLines asks for at once: a line that would need more is
// rewritten in pieces, so that memory follows neither the line's length nor the syllable's.
constexpr std::size_t kRoom = std::size_t{1} << 18;

bool InTable(char32_t c) { return c >= kFirst && c < kFirst + kEntries; }

#if defined(__SSE2__)
// Where every letter keeps its two bytes, the text is taken sixteen bytes at a time while
// they are ASCII and whole D0/D1 sequences only: the block is copied and its letters are
// written over from the table. Stops at a block that holds anything else, or fewer than
// sixteen bytes before `end`; the output is then as long as the input taken.
const unsigned char* SameLengthBlocks(const unsigned char* p, const unsigned char* end, char*& o,
                                      const char* pool) {
  const __m128i leadBits = _mm_set1_epi8(static_cast<char>(0xFE));
  const __m128i lead = _mm_set1_epi8(static_cast<char>(0xD0));
  const __m128i contBits = _mm_set1_epi8(static_cast<char>(0xC0));
  const __m128i cont = _mm_set1_epi8(static_cast<char>(0x80));
  while (end - p >= 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const auto high = static_cast<unsigned>(_mm_movemask_epi8(v));
    if (high == 0) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
      p += 16;
      o += 16;
      continue;
    }
    auto leads =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, leadBits), lead)));
    const auto conts =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, contBits), cont)));
    // A lead in the last byte waits for the next block with its continuation.
    const unsigned taken = 16 - (leads >> 15);
    const unsigned mask = (1u << taken) - 1;
    leads &= mask;
    // Every continuation right after a lead and every high byte one of the two.
    if ((conts & mask) != ((leads << 1) & mask) || (high & mask) != ((leads | conts) & mask)) {
      break;
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
    for (; leads != 0; leads &= leads - 1) {
      const auto i = static_cast<unsigned>(__builtin_ctz(leads));
      const unsigned index = (p[i] & 1u) << 6 | (p[i + 1] & 0x3Fu);
      std::memcpy(o + i, pool + index * 2, 2);
    }
    p += taken;
    o += taken;
  }
  return p;
}
#endif

// Length of the well-formed sequence at `p` that is neither ASCII nor a D0/D1 pair, 0 for
// none. Kept out of the loops below, which it would otherwise slow down where it is inlined.
[[gnu::noinline]] std::size_t OtherSequenceLength(const unsigned char* p,
                                                  const unsigned char* end) {
  char32_t c = 0;
  return DecodeUtf8Sequence(
      std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)), c);
}

template <int kCopy>
std::size_t RewriteLoop(const unsigned char* in, const unsigned char* end, char* out,
                        const char* pool, const std::uint32_t* offsets,
                        const std::uint32_t* lengths, std::size_t& produced) {
  const unsigned char* p = in;
  char* o = out;
  while (p < end) {
#if defined(__SSE2__)
    if constexpr (kCopy == 2) {
      p = SameLengthBlocks(p, end, o, pool);
      if (p == end) break;
    }
#endif
    // A character at a time, for sixteen bytes or so before the blocks are tried again.
    for (const unsigned char* stop = end - p > 16 ? p + 16 : end; p < stop;) {
      const unsigned b = *p;
      if (b < 0x80) {
        *o++ = static_cast<char>(b);
        ++p;
        continue;
      }
      if ((b | 1) == 0xD1 && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
        const unsigned index = (b & 1) << 6 | (p[1] & 0x3F);
        if constexpr (kCopy == 2) {
          std::memcpy(o, pool + index * 2, 2);
          o += 2;
        } else if constexpr (kCopy == 16) {
          std::memcpy(o, pool + index * 16, 16);
          o += lengths[index];
        } else {
          std::memcpy(o, pool + offsets[index], lengths[index]);
          o += lengths[index];
        }
        p += 2;
        continue;
      }
      const std::size_t length = OtherSequenceLength(p, end);
      if (length == 0) {
        produced = static_cast<std::size_t>(o - out);
        return static_cast<std::size_t>(p - in);
      }
      std::memcpy(o, p, length);
      o += length;
      p += length;
    }
  }
  produced = static_cast<std::size_t>(o - out);
  return static_cast<std::size_t>(p - in);
}

}  // namespace

std::unique_ptr<LetterRewrite> LetterRewrite::For(LineTransform& transform) {
  std::unique_ptr<LetterRewrite> rewrite(new LetterRewrite);
  std::vector<std::string> entries(kEntries);
  try {
    for (int b = 0; b < 256; ++b) {
      const char32_t c = Cp1251ToUnicode(static_cast<unsigned char>(b));
      std::string text(1, static_cast<char>(b));
      transform.Apply(text);
      // A result with 0x98 would take a kept character in the general path.
      if (text.find(static_cast<char>(kOutsideByte)) != std::string::npos && b != kOutsideByte) {
        return nullptr;
      }
      if (!InTable(c)) {
        // Copied as it is by the rewrite, so the transformation must leave it so; 0x98 stands
        // for every character outside the code page.
        if (text.size() != 1 || text[0] != static_cast<char>(b)) return nullptr;
        continue;
      }
      entries[c - kFirst] = Cp1251ToUtf8(text);
    }
  } catch (const TransformError&) {
    return nullptr;
  }
  for (unsigned i = 0; i < kEntries; ++i) {
    // The code page has no byte for this character: it is kept as it is.
    if (entries[i].empty()) entries[i] = EncodeUtf8(kFirst + i);
  }
  // An entry is never empty: every transformation keeps the letter itself.
  bool allTwo = true;
  rewrite->longest_ = 0;
  for (const std::string& e : entries) {
    if (e.empty()) return nullptr;
    allTwo = allTwo && e.size() == 2;
    rewrite->longest_ = std::max(rewrite->longest_, e.size());
  }
  rewrite->copy_ = allTwo ? Copy::Two : rewrite->longest_ <= 16 ? Copy::Sixteen : Copy::Any;
  // Entries of two or sixteen bytes each; longer ones one after another, so that the pool is
  // as large as they are together, however long the longest.
  const std::size_t stride = allTwo ? 2 : 16;
  std::size_t size = 0;
  for (const std::string& e : entries) {
    rewrite->offsets_.push_back(static_cast<std::uint32_t>(size));
    rewrite->lengths_.push_back(static_cast<std::uint32_t>(e.size()));
    size += rewrite->copy_ == Copy::Any ? e.size() : stride;
  }
  rewrite->pool_.assign(size, '\0');
  for (unsigned i = 0; i < kEntries; ++i) {
    std::memcpy(rewrite->pool_.data() + rewrite->offsets_[i], entries[i].data(), entries[i].size());
  }
  return rewrite;
}

std::size_t LetterRewrite::PerByte() const {
  // A letter is two bytes of input; anything else comes out as long as it goes in.
  return std::max<std::size_t>(1, (longest_ + 1) / 2);
}

std::size_t LetterRewrite::MaxOutput(std::size_t inputSize) const {
  return inputSize * PerByte() + kSlack;
}

// Aligned to a cache line, so that the speed of the loops inlined here does not shift with
// where the linker happens to place the function.
[[gnu::aligned(64)]] std::size_t LetterRewrite::Rewrite(std::string_view in, char* out,
                                                        std::size_t& produced) const {
  const auto* begin = reinterpret_cast<const unsigned char*>(in.data());
  const auto* end = begin + in.size();
  const char* pool = pool_.data();
  switch (copy_) {
    case Copy::Two:
      return RewriteLoop<2>(begin, end, out, pool, offsets_.data(), lengths_.data(), produced);
    case Copy::Sixteen:
      return RewriteLoop<16>(begin, end, out, pool, offsets_.data(), lengths_.data(), produced);
    case Copy::Any:
      break;
  }
  return RewriteLoop<0>(begin, end, out, pool, offsets_.data(), lengths_.data(), produced);
}

bool LetterRewrite::RewriteInPieces(std::string_view line, Output& output) const {
  // Nothing of a line that is not UTF-8 may be written, and its pieces are written as they go.
  if (WellFormedUtf8Length(line) < line.size()) return false;
  // A piece holds at least one character, however long the entries.
  const std::size_t step = std::max<std::size_t>(4, (kRoom - kSlack) / PerByte());
  // The room for the largest piece is made first: none of the pieces then needs memory that
  // might not be there once part of the line is written.
  output.Reserve(MaxOutput(step));
  for (std::size_t at = 0; at < line.size();) {
    std::size_t to = std::min(line.size(), at + step);
    // Back to the start of a character; a character is at most four bytes.
    while (to < line.size() && (static_cast<unsigned char>(line[to]) & 0xC0) == 0x80) --to;
    const std::string_view piece = line.substr(at, to - at);
    std::size_t produced = 0;
    Rewrite(piece, output.Reserve(MaxOutput(piece.size())), produced);
    output.Commit(produced);
    at = to;
  }
  return true;
}

std::size_t LetterRewrite::RewriteLines(std::string_view lines, Output& output) const {
  const std::size_t chunk = std::max<std::size_t>(1024, kChunk / PerByte());
  std::size_t done = 0;
  while (done < lines.size()) {
    // Whole lines of about `chunk` bytes, so that what is committed is whole lines.
    std::size_t end = lines.size();
    if (lines.size() - done > chunk) {
      const std::size_t nl = lines.find('\n', done + chunk - 1);
      if (nl != std::string_view::npos) end = nl + 1;
    }
    const std::string_view piece = lines.substr(done, end - done);
    if (MaxOutput(piece.size()) > kRoom) {
      // Lines too long to rewrite within the room: one at a time, each in pieces.
      for (std::size_t at = done; at < end;) {
        const std::size_t nl = lines.find('\n', at);
        const std::size_t lineEnd = nl < end ? nl + 1 : end;
        if (!RewriteInPieces(lines.substr(at, lineEnd - at), output)) return at;
        at = lineEnd;
      }
      done = end;
      continue;
    }
    char* out = output.Reserve(MaxOutput(piece.size()));
    std::size_t produced = 0;
    const std::size_t used = Rewrite(piece, out, produced);
    if (used < piece.size()) {
      // Back to the start of the line that stopped the rewrite: only the lines before it
      // are written.
      const std::size_t nl = piece.substr(0, used).rfind('\n');
      const std::size_t lineStart = nl == std::string_view::npos ? 0 : nl + 1;
      Rewrite(piece.substr(0, lineStart), out, produced);
      output.Commit(produced);
      return done + lineStart;
    }
    output.Commit(produced);
    done = end;
  }
  return done;
}

}  // namespace slovokrut::cli
