#include "web/page_source.h"

#include <exception>

namespace slovokrut::web {

void PageSource::Drop() {
  file_.reset();
  std::u16string().swap(text_);
  holdsBox_ = false;
}

char16_t* PageSource::BoxRoom(std::size_t length) {
  Drop();
  try {
    text_.resize(length);
  } catch (const std::exception&) {
    Drop();
    return nullptr;
  }
  holdsBox_ = true;
  return text_.data();
}

char* PageSource::FileRoom(std::size_t size) {
  Drop();
  try {
    file_ = std::make_unique<FileText>(size);
  } catch (const std::exception&) {
    Drop();
    return nullptr;
  }
  return file_->Bytes();
}

bool PageSource::DecodeFile(std::size_t bytes) {
  try {
    if (!file_->Decode(bytes)) return false;
  } catch (...) {
    Drop();
    throw;
  }
  text_ = std::move(file_->Text());
  encoding_ = file_->encoding();
  cut_ = file_->cut();
  characters_ = file_->characters();
  file_.reset();
  // The room was a unit for every byte, twice what a Russian text in UTF-8 needs: the text
  // moves into the room the bytes have just left, and a command's result finds the rest.
  if (text_.capacity() - text_.size() > text_.size() / 4) text_.shrink_to_fit();
  return true;
}

}  // namespace slovokrut::web
