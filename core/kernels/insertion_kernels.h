#pragma once

// Vector kernels that undo an insertion and check UTF-8 on the way there, with their plain
// twins in namespace `plain`; the target is the one core/kernels/kernel_targets.h says the
// kernels run. An inserted group is a matched letter, `between` and the letter again; a
// letter is a UTF-8 letter as in core/kernels/byte_kernels.h (a lead D0 or D1 and a
// continuation) or a code page 1251 byte.

#include <cstddef>
#include <string_view>

#include "core/kernels/byte_kernels.h"

namespace slovokrut {

/// Writes UTF-8 `in` to `out` (in.size() bytes, not `in` itself) with each group of a letter
/// of `matched`, `between` and that letter again written as the letter alone, every other
/// letter and ASCII as it is, and returns the bytes of `in` done: all of it, or the place of
/// the first matched letter not followed by the rest of its group in `in`, or of the first
/// byte outside a group that is neither ASCII nor a letter's. Sets `produced`.
std::size_t UndoLetterInsertions(std::string_view in, char* out, const LetterSet& matched,
                                 std::string_view between, std::size_t& produced);

/// The same over code page 1251 bytes, a letter being a byte of `matched` and every other
/// byte copied.
std::size_t UndoByteInsertions(std::string_view in, char* out, const ByteSet& matched,
                               std::string_view between, std::size_t& produced);

/// The same, a byte at a time: the reference the kernels are tested against.
namespace plain {
std::size_t UndoLetterInsertions(std::string_view in, char* out, const LetterSet& matched,
                                 std::string_view between, std::size_t& produced);
std::size_t UndoByteInsertions(std::string_view in, char* out, const ByteSet& matched,
                               std::string_view between, std::size_t& produced);
}  // namespace plain

}  // namespace slovokrut
