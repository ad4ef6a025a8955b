/*
 * Defines two writable global character arrays, zero-filled before any code runs.
 */
#include "core/line_buffers.h"

namespace slovokrut {

char LineBuffer[kLineBufferSize];
char SyllableBuffer[kSyllableBufferSize];

}  // namespace slovokrut
