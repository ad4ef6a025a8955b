#pragma once

// The games over a text held in a buffer of fixed size, the form the window's rows take in
// LineBuffer: the insertion and the letter substitution. The text's length,
// kept beside the buffer, ends it; a zero byte inside it is no letter and passes as any
// other. The insertion hands back its step, which the window's preview shows.

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"

namespace slovokrut::window {

/// Receives the trace of one call: a space and the repeated letter per insertion, in order.
using TraceSink = std::function<void(std::string_view pieces)>;

/// The length of a text a buffer form has changed, and the step of an insertion.
struct BufferText {
  std::size_t length = 0;
  std::size_t step = 0;
};

/// Transforms the `length` bytes at the start of `buffer` (which holds `capacity` bytes) in
/// place and returns their new length and the step, the bytes inserted after each matched
/// letter; a zero byte follows the grown text. Throws CapacityExceeded, before changing a
/// byte, when the grown text and that zero would not fit in `capacity`.
BufferText InsertSyllable(char* buffer, std::size_t length, std::size_t capacity,
                          std::string_view syllable, InsertMode mode, const TraceSink& trace = {});

/// Runs each of the `length` bytes of `buffer` through `table`; the length never changes.
void SubstituteLetters(char* buffer, std::size_t length, const SubstitutionTable& table);

}  // namespace slovokrut::window
