/*
 * Walks text one UTF-8 character at a time, copying printable ones and escaping the bytes of the
 * others.
 */
#include "cli/printable.h"

#include <cstdio>

#include "core/utf8.h"

namespace slovokrut::cli {
namespace {

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendEscaped(std::string_view bytes, std::string& out) {
  for (const char b : bytes) {
    char hex[8];
    // Without the cast a negative char would print as more than two digits.
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(b));
    out += hex;
  }
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Sequence(text.substr(i), c);
    // A length of 0 marks a malformed sequence; taking one byte keeps the loop moving.
    const std::string_view piece = text.substr(i, length == 0 ? 1 : length);
    if (length == 0 || IsControl(c)) {
      AppendEscaped(piece, out);
    } else {
      out += piece;
    }
    i += piece.size();
  }
  return out;
}

std::string Quoted(std::string_view text) { return "«" + Printable(text) + "»"; }

}  // namespace slovokrut::cli
