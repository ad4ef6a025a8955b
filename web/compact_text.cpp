#include "web/compact_text.h"

#include <algorithm>
#include <array>

#include "core/kernels/byte_kernels.h"
#include "core/text/checked_size.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"

namespace slovokrut::web {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// The byte of a unit, or -1 for a unit kept aside.
int ByteOf(char16_t u) {
  const int b = UnicodeToCp1251(u);
  return b == kOutsideByte ? -1 : b;
}

// UTF-8 bytes of a unit, a surrogate (lone, until the pair is seen whole) as U+FFFD.
unsigned Utf8Bytes(char16_t u) { return u < 0x80 ? 1 : u < 0x800 ? 2 : 3; }

const std::array<char16_t, 256>& Unicode() {
  static const std::array<char16_t, 256> table = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) {
      t[b] = static_cast<char16_t>(Cp1251ToUnicode(static_cast<unsigned char>(b)));
    }
    return t;
  }();
  return table;
}

}  // namespace

void CompactText::Append(std::u16string_view units) {
  for (std::size_t i = 0; i < units.size();) {
    if (chunks_.empty() || chunks_.back().size() == kChunk) chunks_.emplace_back();
    std::string& chunk = chunks_.back();
    const std::size_t old = chunk.size();
    const std::size_t n = std::min(units.size() - i, kChunk - old);
    // A small text takes little; a long one, whole chunks.
    if (chunk.capacity() < old + n) {
      chunk.reserve(chunks_.size() > 1 ? kChunk : std::min(kChunk, std::max(old + n, 2 * old)));
    }
    const std::size_t start = size_;
    const std::size_t end = SizeSum(start, n);
    chunk.resize(old + n);
    char* const out = chunk.data() + old;  // the byte of unit `start`
    for (std::size_t at = start; at < end;) {
      if (at % kBlock == 0) {
        asideBefore_.push_back(aside_.size());
        breaksBefore_.push_back(breaks_);
      }
      // ASCII and the letters, most of a text, a vector at a time up to the block's end.
      const std::size_t blockEnd = std::min(end, (at / kBlock + 1) * kBlock);
      std::size_t letters = 0;
      const std::size_t done =
          NarrowUnits(units.substr(i, blockEnd - at), out + (at - start), letters);
      if (done != 0) TakeNarrowed(units.substr(i, done), out + (at - start), letters);
      at += done;
      i += done;
      if (at == blockEnd) continue;
      // Any other unit on its own.
      const char16_t u = units[i];
      const int b = ByteOf(u);
      if (b < 0) {
        aside_ += u;
        out[at - start] = static_cast<char>(kOutsideByte);
      } else {
        out[at - start] = static_cast<char>(b);
      }
      utf8_ += IsLow(u) && IsHigh(last_) ? 1 : Utf8Bytes(u);
      if (u == u'\n') {
        crlf_ = last_ == u'\r';
        ++breaks_;
      }
      last_ = u;
      ++at;
      ++i;
    }
    size_ = end;
  }
}

void CompactText::TakeNarrowed(std::u16string_view units, const char* bytes, std::size_t letters) {
  // A letter takes two bytes of UTF-8, ASCII one; no unit of them is half a surrogate pair.
  utf8_ += units.size() + letters;
  const std::size_t count = static_cast<std::size_t>(std::count(bytes, bytes + units.size(), '\n'));
  if (count != 0) {
    breaks_ += count;
    const std::size_t lastBreak = std::string_view(bytes, units.size()).rfind('\n');
    crlf_ = (lastBreak == 0 ? last_ : units[lastBreak - 1]) == u'\r';
  }
  last_ = units.back();
}

std::size_t CompactText::Count(std::size_t at, std::size_t length, unsigned char byte) const {
  const char* from = chunks_[at / kChunk].data() + at % kChunk;
  return static_cast<std::size_t>(std::count(from, from + length, static_cast<char>(byte)));
}

std::size_t CompactText::AsideBefore(std::size_t at) const {
  const std::size_t block = at / kBlock;
  return asideBefore_[block] + Count(block * kBlock, at % kBlock, kOutsideByte);
}

std::size_t CompactText::BreaksBefore(std::size_t at) const {
  if (at >= size_) return breaks_;
  const std::size_t block = at / kBlock;
  return breaksBefore_[block] + Count(block * kBlock, at % kBlock, '\n');
}

std::size_t CompactText::LineBreaks(std::size_t start, std::size_t length) const {
  if (start >= size_) return 0;
  return BreaksBefore(start + std::min(length, size_ - start)) - BreaksBefore(start);
}

void CompactText::Units(std::size_t start, std::size_t length, std::u16string& out) const {
  out.clear();
  if (start >= size_) return;
  const std::size_t end = start + std::min(length, size_ - start);
  ResizeText(out, end - start);
  const std::array<char16_t, 256>& unicode = Unicode();
  std::size_t aside = AsideBefore(start);
  char16_t* o = out.data();
  for (std::size_t at = start; at < end;) {
    const char* chunk = chunks_[at / kChunk].data();
    const std::size_t stop = std::min(end, (at / kChunk + 1) * kChunk);
    for (const char* p = chunk + at % kChunk; at < stop; ++at, ++p) {
      // ASCII and the letters a vector at a time, any other byte on its own.
      const std::size_t done = WidenBytes(std::string_view(p, stop - at), o);
      at += done;
      p += done;
      o += done;
      if (at == stop) break;
      const auto b = static_cast<unsigned char>(*p);
      *o++ = b == kOutsideByte ? aside_[aside++] : unicode[b];
    }
  }
}

void CompactText::Utf8(std::size_t start, std::size_t length, std::string& out) const {
  std::u16string units;
  Units(start, length, units);
  out.clear();
  AppendUtf8(units, out);
}

void AppendUtf8(std::u16string_view text, std::string& out) {
  std::size_t size = out.size();
  // A unit is at most three bytes, and a pair of them four.
  ResizeText(out, SizeSum(size, SizeProduct(3, text.size())));
  char* o = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The units below U+0800, all of a Russian text, a vector at a time.
    if (text[i] < 0x800) {
      std::size_t produced = 0;
      i += NarrowToUtf8(text.substr(i), o + size, produced);
      size += produced;
      if (i == text.size()) break;
    }
    const char16_t u = text[i];
    if (u < 0x80) {
      o[size++] = static_cast<char>(u);
      continue;
    }
    char32_t c = u;
    if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
      c = 0x10000 + ((char32_t{u} - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (IsHigh(u) || IsLow(u)) {
      c = 0xFFFD;
    }
    size += EncodeUtf8(c, o + size);
  }
  out.resize(size);
}

}  // namespace slovokrut::web
