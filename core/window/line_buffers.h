#pragma once

// The window's process-wide work buffers, each a byte longer than its limit for the zero
// that follows the text, and the length of the text each holds, which ends it: a zero byte
// inside a row is one more character of it. Every command zero-fills the buffers before
// each row, so nothing survives from one row to the next.

#include <cstddef>

#include "core/window/window_limits.h"

namespace slovokrut::window {

inline constexpr std::size_t kLineBufferSize = kWindowRowLimit + 1;
inline constexpr std::size_t kSyllableBufferSize = kWindowSyllableLimit + 1;

extern char LineBuffer[kLineBufferSize];
extern std::size_t LineLength;
extern char SyllableBuffer[kSyllableBufferSize];
extern std::size_t SyllableLength;

}  // namespace slovokrut::window
