#include "web/output_store.h"

#include "core/checked_size.h"
#include "core/utf8.h"

namespace slovokrut::web {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

void OutputStore::Replace(std::u16string text) {
  text_ = std::move(text);
  length_ = text_.size();
}

void OutputStore::Clear() {
  // The memory stays for the next results, as the page's memory never shrinks anyway.
  text_.clear();
  length_ = 0;
}

void AppendUtf8(std::u16string_view text, std::string& out) {
  std::size_t size = out.size();
  // A unit is at most three bytes, and a pair of them four.
  ResizeText(out, SizeSum(size, SizeProduct(3, text.size())));
  char* o = out.data();
  for (std::size_t i = 0; i < text.size(); ++i) {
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
