#include "web/file_text.h"

#include <algorithm>
#include <string_view>

#include "core/cp1251.h"
#include "core/utf8.h"

namespace slovokrut::web {

bool FileText::Decode(std::size_t bytes) {
  // Never more units than bytes, in either encoding.
  if (text_.size() != bytes_.size()) text_.resize(bytes_.size());
  const std::string_view all = bytes_;
  const std::size_t stop = std::min(all.size(), read_ + std::max<std::size_t>(bytes, 1));
  char16_t* const out = text_.data();
  if (encoding_ == Encoding::Utf8) {
    while (read_ < stop) {
      const auto b = static_cast<unsigned char>(all[read_]);
      // ASCII, most of any text, is the same unit.
      if (b < 0x80) {
        out[written_++] = b;
        ++read_;
        continue;
      }
      char32_t c = 0;
      const std::size_t length = DecodeUtf8Sequence(all.substr(read_), c);
      if (length == 0) {
        // Not UTF-8: the whole file is code page 1251, read from its start again.
        encoding_ = Encoding::Cp1251;
        read_ = written_ = 0;
        return false;
      }
      read_ += length;
      if (c > 0xFFFF) {
        out[written_++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out[written_++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        out[written_++] = static_cast<char16_t>(c);
      }
    }
  } else {
    const std::u16string stretch = DecodeCp1251(all.substr(read_, stop - read_));
    std::copy(stretch.begin(), stretch.end(), out + written_);
    written_ += stretch.size();
    read_ = stop;
  }
  if (read_ < all.size()) return false;
  text_.resize(written_);
  return true;
}

}  // namespace slovokrut::web
