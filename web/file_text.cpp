#include "web/file_text.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/kernels/byte_kernels.h"
#include "core/kernels/scan_kernels.h"
#include "core/text/byte_order_mark.h"
#include "core/text/checked_size.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"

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

FileText::FileText(std::size_t size) : bytes_(new char[size]), size_(size) {}

void FileText::Count(std::size_t bytes) {
  const std::string_view all(bytes_.get(), size_);
  if (counted_ == 0) {
    if (const std::optional<Utf16Order> order = Utf16MarkOrder(all)) {
      encoding_ = *order == Utf16Order::LowFirst ? Encoding::Utf16Le : Encoding::Utf16Be;
    }
  }
  if (encoding_ != Encoding::Utf8) {
    // A unit for every two bytes, and one for a lone byte at the end.
    units_ = size_ / 2 + size_ % 2;
    counted_ = size_;
  }
  // As UTF-8: a unit for every byte that begins a character, two for one past U+FFFF. Bytes
  // that are no UTF-8 end the decoding before they are written.
  const std::size_t stop = std::min(all.size(), counted_ + std::max<std::size_t>(bytes, 1));
  const std::string_view stretch = all.substr(counted_, stop - counted_);
  units_ += CountUtf8Leads(stretch);
  // The leads past U+FFFF, few in any text, found a vector at a time.
  static const ByteSet kFourByteLeads = ByteSet::Where([](unsigned char b) { return b >= 0xF0; });
  for (std::size_t at = FindByte(stretch, kFourByteLeads); at < stretch.size();
       at += 1 + FindByte(stretch.substr(at + 1), kFourByteLeads)) {
    ++units_;
  }
  counted_ = stop;
  if (counted_ == all.size()) text_.reserve(units_);
}

bool FileText::Decode(std::size_t bytes) {
  // Counting is quicker than decoding: the same time goes to four times the bytes.
  if (counted_ < size_) {
    Count(SizeProduct(std::max<std::size_t>(bytes, 1), 4));
    return false;
  }
  const std::string_view all(bytes_.get(), size_);
  const std::size_t stop = std::min(all.size(), read_ + std::max<std::size_t>(bytes, 1));
  std::size_t written = text_.size();
  // A sequence begun before `stop` may end three bytes past it; a unit is a byte at least, but
  // never more units than the room counted for them.
  text_.resize(std::min(units_, written + (std::min(all.size(), stop + 3) - read_)));
  char16_t* const out = text_.data();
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
      auto b = static_cast<unsigned char>(all[read_]);
      // ASCII and the two-byte characters, all of a Russian text, a vector at a time; each is
      // a unit and a character.
      if (b < 0xE0) {
        std::size_t produced = 0;
        read_ += WidenUtf8(all.substr(read_, stop - read_), out + written, text_.size() - written,
                           produced);
        written += produced;
        characters_ += produced;
        if (read_ >= stop) break;
        b = static_cast<unsigned char>(all[read_]);
      }
      // ASCII, most of any text, is the same unit.
      if (b < 0x80) {
        out[written++] = b;
        ++read_;
        ++characters_;
        continue;
      }
      char32_t c = 0;
      const std::size_t length = DecodeUtf8Sequence(all.substr(read_), c);
      // The count says there is room for what is written; were there none, the file would be
      // taken as code page 1251 rather than written past it.
      const bool room = written + 1 + (length != 0 && c > 0xFFFF) <= text_.size();
      if (room && length == 0 && CutSequence(all.substr(read_))) {
        out[written++] = u'\uFFFD';
        ++characters_;
        cut_ = true;
        read_ = all.size();
        break;
      }
      if (length == 0 || !room) {
        // Not UTF-8: the whole file is code page 1251, read from its start again, a unit a byte.
        encoding_ = Encoding::Cp1251;
        read_ = characters_ = 0;
        std::u16string().swap(text_);
        units_ = size_;
        text_.reserve(units_);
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
