#pragma once

// The window's process-wide work buffers, each a byte longer than its limit for the
// terminating zero. Every command zero-fills them before each row, so nothing survives from
// one row to the next.

#include <cstddef>

#include "core/window_limits.h"

namespace slovokrut::window {

inline constexpr std::size_t kLineBufferSize = kWindowRowLimit + 1;
inline constexpr std::size_t kSyllableBufferSize = kWindowSyllableLimit + 1;

extern char LineBuffer[kLineBufferSize];
extern char SyllableBuffer[kSyllableBufferSize];

}  // namespace slovokrut::window
