#pragma once

// The source text the page's commands take: the text box's, which the page's script writes in
// when it has changed since the last command, or an opened file's, decoded into it a stretch at
// a time (FileText). Opening a file drops whatever the source held before, so that the file's
// memory is not taken twice; until it is decoded the source holds nothing, and the script must
// write the box's text in again before a command (HoldsBoxText says whether it is there).

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "web/file_text.h"

namespace slovokrut::web {

class PageSource {
 public:
  /// Room for the box's text of `length` units, to be filled before the next command; null
  /// when there is no memory for it, and the source holds nothing.
  char16_t* BoxRoom(std::size_t length);
  /// Whether the source is the text last written into BoxRoom.
  bool HoldsBoxText() const { return holdsBox_; }

  /// Room for the bytes of a file of `size` bytes, to be filled before DecodeFile; null when
  /// there is no memory for it. The source holds nothing either way until the file is decoded.
  char* FileRoom(std::size_t size);
  /// Decodes about the next `bytes` of the file; true once it is all done and is the source.
  /// Throws when memory runs out, and the source holds nothing.
  bool DecodeFile(std::size_t bytes);
  /// Whether a file is being read, between FileRoom and the end of DecodeFile.
  bool Reading() const { return file_ != nullptr; }
  /// The room FileRoom made, of FileSize() bytes.
  char* FileBytes() { return file_->Bytes(); }
  std::size_t FileSize() const { return file_ ? file_->Size() : 0; }

  /// Of the file last decoded: its encoding, whether its last character was cut short, and its
  /// characters, a surrogate pair counting as one.
  FileText::Encoding encoding() const { return encoding_; }
  bool cut() const { return cut_; }
  std::size_t characters() const { return characters_; }

  std::u16string_view Text() const { return text_; }

 private:
  void Drop();

  std::u16string text_;
  bool holdsBox_ = false;
  std::unique_ptr<FileText> file_;
  FileText::Encoding encoding_ = FileText::Encoding::Utf8;
  bool cut_ = false;
  std::size_t characters_ = 0;
};

}  // namespace slovokrut::web
