/*
 * Makes arbitrary bytes fit to show in a message. One walker splits the text into plain characters
 * and escapes, and both public functions feed on it: one joins every piece, the other stops at a
 * length limit.
 */
#include "core/words/printable.h"

#include <cstdio>

#include "core/text/utf8.h"

namespace slovokrut {
namespace {

// Tabs and line breaks count as controls too, which keeps a message on one line.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

void AppendEscaped(std::string_view bytes, std::string& out) {
  for (const char b : bytes) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(b));
    out += hex;
  }
}

// The surrogate that `text` starts with as EncodeUtf8 writes one, or 0.
char32_t SurrogateAt(std::string_view text) {
  if (text.size() < 3) return 0;
  const auto b0 = static_cast<unsigned char>(text[0]);
  const auto b1 = static_cast<unsigned char>(text[1]);
  const auto b2 = static_cast<unsigned char>(text[2]);
  if (b0 != 0xED || b1 < 0xA0 || b1 > 0xBF || !IsUtf8Continuation(b2)) return 0;
  // ED A0 BD gives D000 | 20 << 6 | 3D, all hexadecimal, which is D83D.
  return 0xD000 | char32_t{b1 & 0x3Fu} << 6 | (b2 & 0x3F);
}

// Hands `show` each character of Printable(text) in turn, an escape as one piece with its
// length in characters; stops where `show` returns false.
template <typename Show>
void ForEachShown(std::string_view text, Show show) {
  std::string piece;
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t length = DecodeUtf8Sequence(text.substr(i), c);
    if (length == 0) {
      // Reached only after the strict decoder has refused the bytes, as it does for surrogates.
      if (const char32_t surrogate = SurrogateAt(text.substr(i))) {
        char code[16];
        std::snprintf(code, sizeof code, "\\u%04X", static_cast<unsigned>(surrogate));
        if (!show(std::string_view(code), 6)) return;
        i += 3;
        continue;
      }
    }
    // A bad byte is passed alone, so a good character right after it is still read: D0 41 shows as
    // \xD0A.
    const std::string_view bytes = text.substr(i, length == 0 ? 1 : length);
    i += bytes.size();
    if (length != 0 && !IsControl(c)) {
      if (!show(bytes, 1)) return;
      continue;
    }
    piece.clear();
    AppendEscaped(bytes, piece);
    // Escapes are plain ASCII, so bytes equal characters; U+0085 is C2 85 and makes one piece of
    // 8.
    if (!show(std::string_view(piece), piece.size())) return;
  }
}

}  // namespace

std::string Printable(std::string_view text) {
  std::string out;
  ForEachShown(text, [&out](std::string_view piece, std::size_t) {
    out += piece;
    return true;
  });
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out = "«";
  std::size_t shown = 0;
  bool cut = false;
  ForEachShown(text, [&](std::string_view piece, std::size_t characters) {
    // With 58 characters shown, a 4-character escape would make 62, so it is left out whole;
    // exactly 60 is not a cut.
    if (shown + characters > kQuotedCharacters) {
      cut = true;
      return false;
    }
    shown += characters;
    out += piece;
    return true;
  });
  return out + (cut ? "…»" : "»");
}

}  // namespace slovokrut
