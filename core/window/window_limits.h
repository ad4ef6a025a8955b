#pragma once

// The longest row and syllable the window takes, in code page 1251 bytes. Its buffers
// (core/window/line_buffers.h) are sized from them; the command line, which takes texts of
// any length, names the window's syllable limit in its help.

#include <cstddef>

namespace slovokrut {

inline constexpr std::size_t kWindowRowLimit = 499;
inline constexpr std::size_t kWindowSyllableLimit = 19;

}  // namespace slovokrut
