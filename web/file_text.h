#pragma once

// A file opened in the page, as the source text of its commands, into the page's UTF-16 a
// stretch at a time so that the page can answer its user between the stretches of a long file.
// Its bytes are read as UTF-16 when they start with its byte order mark, in the order the mark
// says; otherwise as UTF-8 when all of them are well-formed UTF-8 but perhaps a character cut
// short at the very end, and otherwise as code page 1251. A mark is a character of the text,
// kept as it is; a cut last character becomes U+FFFD, and the file says so (cut()).

#include <cstddef>
#include <memory>
#include <string>

namespace slovokrut::web {

class FileText {
 public:
  enum class Encoding { Utf8, Cp1251, Utf16Le, Utf16Be };

  /// Room for a file of `size` bytes, to be filled through Bytes() before the first Decode;
  /// left unfilled until then, since a long file's bytes are written there at once anyway.
  explicit FileText(std::size_t size);

  char* Bytes() { return bytes_.get(); }
  std::size_t Size() const { return size_; }

  /// Decodes about the next `bytes` of the file; true once the whole file is decoded. The
  /// first calls count the units the text takes, so that its room is taken once, as large as
  /// the text: half the bytes of a Russian text in UTF-8.
  bool Decode(std::size_t bytes);

  Encoding encoding() const { return encoding_; }
  /// Whether the file ends in the first bytes of a character, not all of it, once decoded.
  bool cut() const { return cut_; }
  /// Characters decoded so far, a surrogate pair counting as one.
  std::size_t characters() const { return characters_; }
  /// The text decoded so far; all of it once Decode has said so.
  std::u16string& Text() { return text_; }

 private:
  void Count(std::size_t bytes);

  std::unique_ptr<char[]> bytes_;
  std::size_t size_;
  std::u16string text_;
  std::size_t counted_ = 0;  // bytes counted
  std::size_t units_ = 0;    // the units they take as UTF-8, or as UTF-16
  std::size_t read_ = 0;     // bytes decoded
  std::size_t characters_ = 0;
  Encoding encoding_ = Encoding::Utf8;
  bool cut_ = false;
};

}  // namespace slovokrut::web
