/*
 * Keeps finished texts as a list of parts, with starts_ holding each part's offset in the whole
 * and length_ their sum. A new text grows apart in result_ until Commit moves it to the list.
 * Reads take offsets in the whole, which PartAt turns into a part and an offset inside it.
 */
#include "web/output_store.h"

#include <algorithm>

#include "core/text/checked_size.h"

namespace slovokrut::web {

void OutputStore::StartResult(bool replaces) {
  Discard();
  result_ = std::make_unique<CompactText>();
  replaces_ = replaces;
  if (replaces || parts_.empty() || parts_.back()->Back() == u'\n') return;
  // After a last part of "a\r\nb" the lead is CRLF and lead_ is 2, which Appended subtracts.
  const std::u16string_view lineBreak = parts_.back()->LastBreakIsCrlf() ? u"\r\n" : u"\n";
  result_->Append(lineBreak);
  lead_ = lineBreak.size();
}

void OutputStore::Append(std::u16string_view units) {
  // With no result started, the mode of the last StartResult still holds, since Discard and Commit
  // leave replaces_ alone.
  if (!result_) StartResult(replaces_);
  result_->Append(units);
}

void OutputStore::Commit() {
  if (!result_) return;
  if (replaces_) Clear();
  // A result holding just the lead is dropped, or a lone line break would become a part.
  if (result_->Length() == lead_) {
    Discard();
    return;
  }
  lead_ = 0;
  // The new part starts at the old length, so this comes before length_ grows.
  starts_.push_back(length_);
  parts_.push_back(nullptr);
  length_ = SizeSum(length_, result_->Length());
  parts_.back() = std::move(result_);
}

void OutputStore::Replace(std::u16string_view text) {
  StartResult(true);
  result_->Append(text);
  Commit();
}

void OutputStore::Clear() {
  parts_.clear();
  starts_.clear();
  length_ = 0;
}

std::size_t OutputStore::PartAt(std::size_t at) const {
  // With starts 0, 10 and 25, unit 9 is in part 0, unit 10 in part 1, and anything from 25 on in
  // part 2.
  const auto after = std::upper_bound(starts_.begin(), starts_.end(), at);
  return after == starts_.begin() ? 0 : static_cast<std::size_t>(after - starts_.begin()) - 1;
}

std::size_t OutputStore::PartEnd(std::size_t at) const {
  if (parts_.empty()) return 0;
  const std::size_t part = PartAt(at);
  return starts_[part] + parts_[part]->Length();
}

void OutputStore::Units(std::size_t start, std::size_t length, std::u16string& out) const {
  out.clear();
  if (parts_.empty()) return;
  const std::size_t part = PartAt(start);
  parts_[part]->Units(start - starts_[part], length, out);
}

void OutputStore::Utf8(std::size_t start, std::size_t length, std::string& out) const {
  out.clear();
  if (parts_.empty()) return;
  const std::size_t part = PartAt(start);
  parts_[part]->Utf8(start - starts_[part], length, out);
}

std::size_t OutputStore::LineBreaks(std::size_t start, std::size_t length) const {
  if (parts_.empty()) return 0;
  const std::size_t part = PartAt(start);
  return parts_[part]->LineBreaks(start - starts_[part], length);
}

std::uint64_t OutputStore::Utf8Length() const {
  std::uint64_t bytes = 0;
  for (const auto& part : parts_) bytes += part->Utf8Length();
  return bytes;
}

std::u16string OutputStore::Text() const {
  std::u16string text;
  std::u16string part;
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    parts_[i]->Units(0, parts_[i]->Length(), part);
    text += part;
  }
  return text;
}

}  // namespace slovokrut::web
