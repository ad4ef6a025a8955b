/*
 * Defines the shared row and syllable storage, empty at the start.
 */
#include "core/window/line_buffers.h"

namespace slovokrut::window {

char LineBuffer[kLineBufferSize];
std::size_t LineLength = 0;
char SyllableBuffer[kSyllableBufferSize];
std::size_t SyllableLength = 0;

}  // namespace slovokrut::window
