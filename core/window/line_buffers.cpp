/*
 * Defines the two shared work buffers, zero-filled at program start.
 */
#include "core/window/line_buffers.h"

namespace slovokrut::window {

char LineBuffer[kLineBufferSize];
char SyllableBuffer[kSyllableBufferSize];

}  // namespace slovokrut::window
