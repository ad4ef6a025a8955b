#pragma once

// The window's refusal of a text that does not fit one of its fixed buffers: a row in
// LineBuffer, the row once a game has grown it, or the syllable in SyllableBuffer.

#include <cstddef>
#include <string_view>

#include "core/words/transform_error.h"

namespace slovokrut::window {

/// A text that does not fit the buffer it must go through.
class CapacityExceeded : public TransformError {
 public:
  enum class Text {
    Line,      ///< a source line, as it is read
    Result,    ///< a line once the transformation has grown it
    Syllable,  ///< the syllable of an insertion
  };

  /// A text of `length` bytes.
  CapacityExceeded(Text text, std::size_t length, std::size_t limit, std::size_t line = 0);

  /// The syllable, in code page 1251: the words quote it by its start and say to shorten it.
  CapacityExceeded(std::string_view syllable, std::size_t limit, std::size_t line = 0);

  Text text() const { return text_; }
  /// Length of the text, without its terminating zero.
  std::size_t length() const { return length_; }
  /// Longest text the buffer holds, without its terminating zero.
  std::size_t limit() const { return limit_; }

 private:
  Text text_;
  std::size_t length_;
  std::size_t limit_;
};

}  // namespace slovokrut::window
