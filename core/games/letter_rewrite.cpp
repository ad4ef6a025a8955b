#include "core/games/letter_rewrite.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <string>

#include "core/kernels/byte_kernels.h"
#include "core/kernels/scan_kernels.h"
#include "core/text/checked_size.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"
#include "core/words/transform_error.h"

namespace slovokrut {
namespace {

// The two-byte sequences D0 80 .. D1 BF are the characters U+0400 .. U+047F; entry i is for
// U+0400 + i, its lead's low bit then the continuation's six bits.
constexpr unsigned kEntries = 128;
constexpr char32_t kFirst = 0x400;

// Slack after the room for the output, for the sixteen-byte copies.
constexpr std::size_t kSlackBytes = 16;
constexpr std::size_t kBlockUnits = 16 / sizeof(char16_t);

using Copy = LetterRewrite::Copy;

bool InTable(char32_t c) { return c >= kFirst && c < kFirst + kEntries; }

// The letter each letter becomes, when every entry is a letter.
std::optional<LetterMap> LettersOf(const std::vector<std::string>& entries) {
  std::array<std::uint8_t, kEntries> to{};
  for (unsigned i = 0; i < kEntries; ++i) {
    const auto* p = reinterpret_cast<const unsigned char*>(entries[i].data());
    const int index = LetterIndexAt(p, entries[i].size());
    if (entries[i].size() != 2 || index < 0) return std::nullopt;
    to[i] = static_cast<std::uint8_t>(index);
  }
  return LetterMap(to);
}

// Length of the well-formed sequence at `p` that is neither ASCII nor a D0/D1 pair, 0 for
// none. Kept out of the loops below, which it would otherwise slow down where it is inlined.
[[gnu::noinline]] std::size_t OtherSequenceLength(const unsigned char* p,
                                                  const unsigned char* end) {
  char32_t c = 0;
  return DecodeUtf8Sequence(
      std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p)), c);
}

// A character at a time, for the tables the kernels do not take.
template <Copy kCopy>
std::size_t Utf8Loop(const unsigned char* in, const unsigned char* end, char* out, const char* pool,
                     const std::uint32_t* offsets, const std::uint32_t* lengths,
                     std::size_t& produced) {
  const unsigned char* p = in;
  char* o = out;
  while (p < end) {
    const unsigned b = *p;
    if (b < 0x80) {
      *o++ = static_cast<char>(b);
      ++p;
      continue;
    }
    if ((b | 1) == 0xD1 && end - p >= 2 && IsUtf8Continuation(p[1])) {
      const unsigned index = (b & 1) << 6 | (p[1] & 0x3F);
      if constexpr (kCopy == Copy::Same) {
        std::memcpy(o, pool + index * 2, 2);
        o += 2;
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
  produced = static_cast<std::size_t>(o - out);
  return static_cast<std::size_t>(p - in);
}

// A kernel takes the text as long as it holds ASCII and letters, and each other character
// is copied here, up to the first byte that is not UTF-8. `kernel(piece, out, produced)`
// returns the bytes of the piece it took.
template <typename Kernel>
std::size_t LettersLoop(const unsigned char* in, const unsigned char* end, char* out,
                        const Kernel& kernel, std::size_t& produced) {
  const unsigned char* p = in;
  char* o = out;
  while (p < end) {
    std::size_t written = 0;
    const auto piece =
        std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
    p += kernel(piece, o, written);
    o += written;
    if (p == end) break;
    const std::size_t length = OtherSequenceLength(p, end);
    if (length == 0) break;
    std::memcpy(o, p, length);
    o += length;
    p += length;
  }
  produced = static_cast<std::size_t>(o - out);
  return static_cast<std::size_t>(p - in);
}

// Where every letter stays one unit, the text is rewritten unit by unit without a branch.
std::size_t Utf16SameLoop(const char16_t* p, const char16_t* end, char16_t* out,
                          const char16_t* pool) {
  char16_t* o = out;
  for (; p < end; ++p, ++o) {
    const unsigned index = static_cast<unsigned>(*p) - kFirst;
    *o = index < kEntries ? pool[index] : *p;
  }
  return static_cast<std::size_t>(o - out);
}

std::size_t Utf16AnyLoop(const char16_t* p, const char16_t* end, char16_t* out,
                         const char16_t* pool, const std::uint32_t* offsets,
                         const std::uint32_t* lengths) {
  char16_t* o = out;
  for (; p < end; ++p) {
    const unsigned index = static_cast<unsigned>(*p) - kFirst;
    if (index >= kEntries) {
      *o++ = *p;
      continue;
    }
    std::memcpy(o, pool + offsets[index], lengths[index] * sizeof(char16_t));
    o += lengths[index];
  }
  return static_cast<std::size_t>(o - out);
}

}  // namespace

template <typename CharT>
LetterRewrite::Table<CharT> LetterRewrite::MakeTable(
    const std::vector<std::basic_string<CharT>>& entries) {
  // A letter is two bytes of UTF-8 and one unit of UTF-16; a block is sixteen bytes.
  constexpr std::size_t kLetter = sizeof(CharT) == 1 ? 2 : 1;
  constexpr std::size_t kBlock = 16 / sizeof(CharT);
  Table<CharT> table;
  bool same = true;
  for (const auto& e : entries) {
    same = same && e.size() == kLetter;
    table.longest = std::max(table.longest, e.size());
  }
  table.copy = same ? Copy::Same : table.longest <= kBlock ? Copy::Block : Copy::Any;
  // Entries of one letter's length or of one block each; longer ones one after another, so
  // that the pool is as large as they are together, however long the longest.
  const std::size_t stride = same ? kLetter : kBlock;
  std::size_t size = 0;
  for (const auto& e : entries) {
    // The offsets and lengths are 32 bits: a pool past that is more than any memory holds.
    if (size > std::numeric_limits<std::uint32_t>::max() ||
        e.size() > std::numeric_limits<std::uint32_t>::max()) {
      throw OutOfMemory();
    }
    table.offsets.push_back(static_cast<std::uint32_t>(size));
    table.lengths.push_back(static_cast<std::uint32_t>(e.size()));
    size = SizeSum(size, table.copy == Copy::Any ? e.size() : stride);
  }
  table.pool.assign(size, CharT{});
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::copy(entries[i].begin(), entries[i].end(), table.pool.begin() + table.offsets[i]);
  }
  return table;
}

std::unique_ptr<LetterRewrite> LetterRewrite::For(const Transform& transform) {
  std::vector<std::string> utf8(kEntries);
  std::vector<std::u16string> utf16(kEntries);
  std::vector<bool> made(kEntries, false);
  try {
    for (int b = 0; b < 256; ++b) {
      const char32_t c = Cp1251ToUnicode(static_cast<unsigned char>(b));
      std::string text(1, static_cast<char>(b));
      transform(text);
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
      utf8[c - kFirst] = Cp1251ToUtf8(text);
      utf16[c - kFirst] = DecodeCp1251(text);
      made[c - kFirst] = true;
    }
  } catch (const TransformError&) {
    return nullptr;
  }
  for (unsigned i = 0; i < kEntries; ++i) {
    if (made[i]) continue;
    // The code page has no byte for this character: it is kept as it is.
    utf8[i] = EncodeUtf8(kFirst + i);
    utf16[i] = std::u16string(1, static_cast<char16_t>(kFirst + i));
  }
  std::unique_ptr<LetterRewrite> rewrite(new LetterRewrite);
  rewrite->utf8_ = MakeTable(utf8);
  rewrite->utf16_ = MakeTable(utf16);
  rewrite->letters_ = LettersOf(utf8);
  std::optional<std::size_t> growth;
  bool uniform = true;
  for (unsigned i = 0; i < kEntries; ++i) {
    if (utf8[i] == EncodeUtf8(kFirst + i)) continue;
    rewrite->grown_.Add(i);
    const std::size_t units = utf16[i].size();
    uniform = uniform && (!growth || units - 1 == *growth) && units != 0;
    growth = units - 1;
  }
  if (uniform) rewrite->unitGrowth_ = growth.value_or(0);
  return rewrite;
}

bool LetterRewrite::HasQuickInsertion(bool decode) { return !decode; }

std::unique_ptr<LetterRewrite> LetterRewrite::ForInsertion(InsertMode mode,
                                                           std::string_view syllable, bool decode) {
  if (!HasQuickInsertion(decode)) return nullptr;
  return For([syllable, mode](std::string& text) { InsertSyllable(text, syllable, mode); });
}

std::unique_ptr<LetterRewrite> LetterRewrite::ForSubstitution(const SubstitutionTable& table) {
  return For([&table](std::string& text) { SubstituteLetters(text, table); });
}

std::size_t LetterRewrite::Utf8Growth() const {
  // A letter is two bytes of input; anything else comes out as long as it goes in.
  return std::max<std::size_t>(1, (utf8_.longest + 1) / 2);
}

std::size_t LetterRewrite::MaxUtf8Output(std::size_t inputBytes) const {
  return SizeSum(SizeProduct(inputBytes, Utf8Growth()), kSlackBytes);
}

std::size_t LetterRewrite::MaxUtf16Output(std::size_t inputUnits) const {
  return SizeSum(SizeProduct(inputUnits, std::max<std::size_t>(1, utf16_.longest)), kBlockUnits);
}

std::size_t LetterRewrite::Utf16Room(std::u16string_view in) const {
  if (utf16_.copy == Copy::Same) return in.size();
  if (unitGrowth_) {
    return SizeSum(SizeSum(in.size(), SizeProduct(CountLetterUnits(in, grown_), *unitGrowth_)),
                   kBlockUnits);
  }
  // Summed a stretch at a time, where 64 bits cannot wrap, and then checked.
  const std::uint32_t* lengths = utf16_.lengths.data();
  std::size_t units = kBlockUnits;
  constexpr std::size_t kStretch = 1 << 16;
  for (std::size_t at = 0; at < in.size(); at += kStretch) {
    std::uint64_t stretch = 0;
    for (const char16_t u : in.substr(at, kStretch)) {
      const unsigned index = static_cast<unsigned>(u) - kFirst;
      stretch += index < kEntries ? lengths[index] : 1;
    }
    if (stretch > std::numeric_limits<std::size_t>::max()) throw OutOfMemory();
    units = SizeSum(units, static_cast<std::size_t>(stretch));
  }
  return units;
}

// Aligned to a cache line, so that the speed of the loops inlined here does not shift with
// where the linker happens to place the function.
[[gnu::aligned(64)]] std::size_t LetterRewrite::RewriteUtf8(std::string_view in, char* out,
                                                            std::size_t& produced) const {
  const auto* begin = reinterpret_cast<const unsigned char*>(in.data());
  const auto* end = begin + in.size();
  const char* pool = utf8_.pool.data();
  const std::uint32_t* offsets = utf8_.offsets.data();
  const std::uint32_t* lengths = utf8_.lengths.data();
  if (letters_) {
    return LettersLoop(
        begin, end, out,
        [this](std::string_view piece, char* o, std::size_t& written) {
          return written = MapLetters(piece, o, *letters_);
        },
        produced);
  }
  if (utf8_.copy == Copy::Block) {
    const LetterEntries entries{grown_, pool, lengths};
    return LettersLoop(
        begin, end, out,
        [&entries](std::string_view piece, char* o, std::size_t& written) {
          return ExpandLetters(piece, o, entries, written);
        },
        produced);
  }
  // Entries of two bytes that are not all letters, or longer than a block.
  if (utf8_.copy == Copy::Same) {
    return Utf8Loop<Copy::Same>(begin, end, out, pool, offsets, lengths, produced);
  }
  return Utf8Loop<Copy::Any>(begin, end, out, pool, offsets, lengths, produced);
}

std::size_t LetterRewrite::RewriteUtf16(std::u16string_view in, char16_t* out) const {
  const char16_t* begin = in.data();
  const char16_t* end = begin + in.size();
  const char16_t* pool = utf16_.pool.data();
  if (letters_) {
    MapUnits(in, out, *letters_);
    return in.size();
  }
  if (utf16_.copy == Copy::Block) {
    return ExpandUnits(in, out, UnitEntries{grown_, pool, utf16_.lengths.data()});
  }
  // Entries of one unit that are not all letters, or longer than a block.
  if (utf16_.copy == Copy::Same) return Utf16SameLoop(begin, end, out, pool);
  return Utf16AnyLoop(begin, end, out, pool, utf16_.offsets.data(), utf16_.lengths.data());
}

}  // namespace slovokrut
