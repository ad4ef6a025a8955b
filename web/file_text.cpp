#include "web/file_text.h"

#include <algorithm>
#include <string_view>

#include "core/cp1251.h"
#include "core/utf8.h"

namespace slovokrut::web {

FileText::FileText(std::size_t size) : bytes_(new char[size]), size_(size) {
  // Never more units than bytes, in either encoding; the room is taken once, and filled a
  // stretch at a time.
  text_.reserve(size);
}

bool FileText::Decode(std::size_t bytes) {
  const std::string_view all(bytes_.get(), size_);
  const std::size_t stop = std::min(all.size(), read_ + std::max<std::size_t>(bytes, 1));
  std::size_t written = text_.size();
  // A sequence begun before `stop` may end three bytes past it; a unit is a byte at least.
  text_.resize(written + (std::min(all.size(), stop + 3) - read_));
  char16_t* const out = text_.data();
  if (encoding_ == Encoding::Utf8) {
    while (read_ < stop) {
      const auto b = static_cast<unsigned char>(all[read_]);
      // ASCII, most of any text, is the same unit.
      if (b < 0x80) {
        out[written++] = b;
        ++read_;
        ++characters_;
        continue;
      }
      char32_t c = 0;
      const std::size_t length = DecodeUtf8Sequence(all.substr(read_), c);
      if (length == 0) {
        // Not UTF-8: the whole file is code page 1251, read from its start again.
        encoding_ = Encoding::Cp1251;
        read_ = characters_ = 0;
        text_.clear();
        return false;
      }
      read_ += length;
      ++characters_;
      if (c > 0xFFFF) {
        out[written++] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        out[written++] = static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        out[written++] = static_cast<char16_t>(c);
      }
    }
  } else {
    const std::u16string stretch = DecodeCp1251(all.substr(read_, stop - read_));
    std::copy(stretch.begin(), stretch.end(), out + written);
    written += stretch.size();
    characters_ += stretch.size();
    read_ = stop;
  }
  text_.resize(written);
  return read_ == all.size();
}

}  // namespace slovokrut::web
