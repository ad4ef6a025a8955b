#pragma once

// The process-wide work buffers. Every command zero-fills them before each line, so
// nothing survives from one line to the next.

#include <cstddef>

namespace slovokrut {

inline constexpr std::size_t kLineBufferSize = 500;
inline constexpr std::size_t kSyllableBufferSize = 20;

extern char LineBuffer[kLineBufferSize];
extern char SyllableBuffer[kSyllableBufferSize];

}  // namespace slovokrut
