#include "web/output_store.h"

#include <algorithm>

#include "core/text/checked_size.h"
#include "core/text/utf8.h"

namespace slovokrut::web {
namespace {

bool IsHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

}  // namespace

std::u16string& OutputStore::StartResult() {
  Discard();
  if (parts_.empty() || parts_.back().back() == u'\n') return appended_;
  const std::u16string& last = parts_.back();
  const std::size_t lineBreak = last.rfind(u'\n');
  const bool crlf =
      lineBreak != std::u16string::npos && lineBreak > 0 && last[lineBreak - 1] == u'\r';
  appended_ = crlf ? u"\r\n" : u"\n";
  lead_ = appended_.size();
  return appended_;
}

void OutputStore::Commit() {
  if (appended_.size() == lead_) {
    Discard();
    return;
  }
  lead_ = 0;
  starts_.push_back(length_);
  length_ = SizeSum(length_, appended_.size());
  parts_.push_back(std::move(appended_));
  appended_ = {};
}

void OutputStore::Replace(std::u16string text) {
  Clear();
  appended_ = std::move(text);
  lead_ = 0;
  Commit();
}

void OutputStore::Clear() {
  parts_.clear();
  starts_.clear();
  length_ = 0;
  Discard();
}

std::size_t OutputStore::PartAt(std::size_t at) const {
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), at);
  return after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::size_t OutputStore::PartEnd(std::size_t at) const {
  if (parts_.empty()) return 0;
  const std::size_t part = PartAt(at);
  return starts_[part] + parts_[part].size();
}

std::u16string_view OutputStore::Units(std::size_t start, std::size_t length) const {
  if (parts_.empty()) return {};
  const std::size_t part = PartAt(start);
  return std::u16string_view(parts_[part]).substr(start - starts_[part], length);
}

std::u16string OutputStore::Text() const {
  std::u16string text;
  text.reserve(length_);
  for (const std::u16string& part : parts_) text += part;
  return text;
}

std::uint64_t OutputStore::Utf8Length() const {
  std::uint64_t bytes = 0;
  for (const std::u16string& part : parts_) {
    for (std::size_t i = 0; i < part.size(); ++i) {
      const char16_t u = part[i];
      if (u < 0x80) {
        ++bytes;
      } else if (u < 0x800) {
        bytes += 2;
      } else if (IsHigh(u) && i + 1 < part.size() && IsLow(part[i + 1])) {
        bytes += 4;
        ++i;
      } else {
        bytes += 3;  // a lone surrogate too, as U+FFFD
      }
    }
  }
  return bytes;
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
