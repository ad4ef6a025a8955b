#pragma once

// A file opened in the page, as the source text of its commands: its bytes read as UTF-8 when
// all of them are well-formed UTF-8, otherwise as code page 1251, into the page's UTF-16, a
// stretch at a time so that the page can answer its user between the stretches of a long file.

#include <cstddef>
#include <string>

namespace slovokrut::web {

class FileText {
 public:
  enum class Encoding { Utf8, Cp1251 };

  /// The file's bytes, to be filled before the first Decode.
  std::string& Bytes() { return bytes_; }

  /// Decodes about the next `bytes` of the file; true once the whole file is decoded.
  bool Decode(std::size_t bytes);

  Encoding encoding() const { return encoding_; }
  /// The text decoded so far; all of it once Decode has said so.
  std::u16string& Text() { return text_; }

 private:
  std::string bytes_;
  std::u16string text_;
  std::size_t read_ = 0;     // bytes decoded
  std::size_t written_ = 0;  // units of text_ written
  Encoding encoding_ = Encoding::Utf8;
};

}  // namespace slovokrut::web
