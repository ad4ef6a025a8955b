#include "web/file_text.h"

#include <algorithm>
#include <string_view>

#include "core/cp1251.h"
#include "core/utf8.h"

namespace slovokrut::web {
namespace {

// Whether `tail`, the last bytes of a file, begins a well-formed sequence that the file cuts
// short: some bytes after it would complete it.
bool CutSequence(std::string_view tail) {
  if (tail.empty() || tail.size() >= 4) return false;
  // A second byte of 80 or A0 suits every lead byte's range for it.
  for (const char fill : {'\x80', '\xA0'}) {
    std::string whole(tail);
    whole.append(4 - tail.size(), fill);
    char32_t c = 0;
    if (DecodeUtf8Sequence(whole, c) > tail.size()) return true;
  }
  return false;
}

}  // namespace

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
  if (read_ == 0 && encoding_ == Encoding::Utf8 && all.size() >= 2) {
    if (all.substr(0, 2) == "\xFF\xFE") encoding_ = Encoding::Utf16Le;
    if (all.substr(0, 2) == "\xFE\xFF") encoding_ = Encoding::Utf16Be;
  }
  if (encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be) {
    const int high = encoding_ == Encoding::Utf16Le ? 1 : 0;
    // Two bytes a unit; a lone byte at the end is a unit cut short.
    const std::size_t whole = all.size() - all.size() % 2;
    for (const std::size_t end = std::min(whole, stop + stop % 2); read_ < end; read_ += 2) {
      const char16_t u = static_cast<char16_t>(static_cast<unsigned char>(all[read_ + high]) << 8 |
                                               static_cast<unsigned char>(all[read_ + 1 - high]));
      out[written++] = u;
      // The second half of a pair counts with the first.
      if (u < 0xDC00 || u > 0xDFFF || written < 2 || out[written - 2] < 0xD800 ||
          out[written - 2] > 0xDBFF) {
        ++characters_;
      }
    }
    if (read_ == whole && whole != all.size()) {
      out[written++] = u'\uFFFD';
      ++characters_;
      cut_ = true;
      read_ = all.size();
    }
  } else if (encoding_ == Encoding::Utf8) {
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
      if (length == 0 && CutSequence(all.substr(read_))) {
        out[written++] = u'\uFFFD';
        ++characters_;
        cut_ = true;
        read_ = all.size();
        break;
      }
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
