#pragma once

// UTF-8 at the command line's edges. The transformations work on code page 1251 bytes; a
// character the code page cannot hold stands as the byte 0x98 and its UTF-8 is kept aside,
// to be put back in order, since no transformation changes or copies a byte that is no letter.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/utf8.h"

namespace slovokrut::cli {

class Utf8Codec {
 public:
  /// Sets `bytes` to the code page 1251 form of `utf8` and keeps its other characters aside.
  /// Throws LineError naming the byte (counted from 1) where `utf8` stops being valid UTF-8.
  void Decode(std::string_view utf8, std::string& bytes);

  /// Appends the UTF-8 of `bytes` to `out`, the kept characters standing in for the 0x98
  /// bytes in order; a 0x98 beyond them is U+0098.
  void Encode(std::string_view bytes, std::string& out) const;

  /// Whether the last Decode met a character the code page cannot hold.
  bool KeptAny() const { return !outside_.empty(); }

 private:
  std::string outside_;
};

/// Length of the well-formed UTF-8 sequence that `text` starts with, 0 when it starts with
/// none (or is empty); what Utf8Codec::Decode accepts, and nothing more.
std::size_t WellFormedLength(std::string_view text);

/// UTF-8 of code page 1251 text that holds no kept characters, for messages.
std::string Cp1251ToUtf8(std::string_view bytes);

/// Sets `text` to the characters of `utf8`; throws LineError as Utf8Codec::Decode does.
void DecodeUtf8(std::string_view utf8, std::u32string& text);

using slovokrut::EncodeUtf8;

}  // namespace slovokrut::cli
