/*
 * Each function reads the input once from the left and drops a group's tail as soon as the whole
 * group is seen, so a stop leaves the output right for all bytes before it. The vector kernels
 * pass these functions whatever their 64-byte steps leave, and on the scalar target the whole
 * input, so both must stop at the same places.
 */
#include "core/kernels/insertion_kernels.h"

#include <cstddef>
#include <cstring>

namespace slovokrut::plain {
namespace {

// Whether the `count` bytes at `a` and `b` are the same. A syllable is a few bytes, compared
// here rather than through a call of memcmp.
bool Same(const unsigned char* a, const char* b, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i] != static_cast<unsigned char>(b[i])) return false;
  }
  return true;
}

}  // namespace

std::size_t UndoLetterInsertions(std::string_view in, char* out, const LetterSet& matched,
                                 std::string_view between, std::size_t& produced) {
  const auto* p = reinterpret_cast<const unsigned char*>(in.data());
  const std::size_t n = in.size();
  const std::size_t k = between.size();
  // Both letters take two bytes: a `between` of 2 bytes makes a group of 6, of which 2 are kept.
  const std::size_t group = k + 4;
  // The set as a table, looked up without a call.
  bool isMatched[128];
  for (unsigned l = 0; l < 128; ++l) isMatched[l] = matched.Has(l);
  std::size_t i = 0;
  std::size_t o = 0;
  while (i < n) {
    if (p[i] < 0x80) {
      out[o++] = static_cast<char>(p[i++]);
      continue;
    }
    const int index = LetterIndexAt(p + i, n - i);
    if (index < 0) break;
    if (isMatched[index]) {
      // The length test must come first, as it keeps the later reads inside `in`.
      if (n - i < group || !Same(p + i + 2, between.data(), k) || p[i + 2 + k] != p[i] ||
          p[i + 3 + k] != p[i + 1]) {
        break;
      }
      std::memcpy(out + o, p + i, 2);
      o += 2;
      i += group;
      continue;
    }
    std::memcpy(out + o, p + i, 2);
    o += 2;
    i += 2;
  }
  produced = o;
  return i;
}

std::size_t UndoByteInsertions(std::string_view in, char* out, const ByteSet& matched,
                               std::string_view between, std::size_t& produced) {
  const auto* const begin = reinterpret_cast<const unsigned char*>(in.data());
  const unsigned char* const end = begin + in.size();
  const std::size_t k = between.size();
  // Signed, to compare with the pointer difference `end - p` without a conversion to unsigned.
  const auto group = static_cast<std::ptrdiff_t>(k + 2);
  bool isMatched[256];
  for (unsigned b = 0; b < 256; ++b) isMatched[b] = matched.Has(static_cast<unsigned char>(b));
  const unsigned char* p = begin;
  char* o = out;
  while (p < end) {
    const unsigned char c = *p;
    if (!isMatched[c]) {
      *o++ = static_cast<char>(c);
      ++p;
      continue;
    }
    if (end - p < group || p[1 + k] != c || !Same(p + 1, between.data(), k)) break;
    *o++ = static_cast<char>(c);
    // The closing letter is passed too, so it can't open another group: with L matched and "-"
    // between, "L-L-L" writes "L-" and stops at byte 4.
    p += group;
  }
  produced = static_cast<std::size_t>(o - out);
  return static_cast<std::size_t>(p - begin);
}

}  // namespace slovokrut::plain
