/*
 * Converts whole texts between UTF-8 and code points and finds where a piece of text may be cut.
 * Both converters size the output for the longest possible result, write straight into it and trim
 * it once at the end.
 */
#include "core/text/utf8.h"

#include <cstdio>

#include "core/kernels/scan_kernels.h"
#include "core/text/checked_size.h"

namespace slovokrut {
namespace {

std::string InvalidMessage(unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return std::string("неверная последовательность UTF-8 (") + hex + ")";
}

}  // namespace

void EncodeUtf8(std::u32string_view text, std::string& out) {
  std::size_t size = out.size();
  // Four bytes is the longest form of a character, so the writes below stay inside the string.
  ResizeText(out, SizeSum(size, SizeProduct(4, text.size())));
  for (const char32_t c : text) size += EncodeUtf8(c, out.data() + size);
  out.resize(size);
}

InvalidUtf8::InvalidUtf8(std::size_t offset, unsigned char byte)
    : TransformError(InvalidMessage(byte)), offset_(offset) {}

std::size_t WellFormedUtf8Length(std::string_view text) { return Utf8WellFormedPrefix(text); }

std::size_t WholeUtf8Length(std::string_view text) {
  // The last character's lead is among the last four bytes.
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 4 && back <= size; ++back) {
    const auto b = static_cast<unsigned char>(text[size - back]);
    if (IsUtf8Continuation(b)) continue;
    // A text ending in a lone D0 needs 2 bytes and has 1, so the cut falls before it; D0 90 is
    // kept whole.
    const std::size_t needed = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    return needed > back ? size - back : size;
  }
  // Empty text, or four continuation bytes at the end, gives no cut.
  return size;
}

std::size_t CountUtf8Characters(std::string_view text) { return CountUtf8Leads(text); }

void DecodeUtf8(std::string_view utf8, std::u32string& out) {
  // Each character takes at least one byte, so n never passes i and out[n] exists.
  out.resize(utf8.size());
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t length = DecodeUtf8Sequence(utf8.substr(i), out[n]);
    if (length == 0) throw InvalidUtf8(i, static_cast<unsigned char>(utf8[i]));
    ++n;
    i += length;
  }
  out.resize(n);
}

}  // namespace slovokrut
