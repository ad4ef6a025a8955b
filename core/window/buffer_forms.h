#pragma once

// The games over a zero-terminated text in a buffer of fixed size, the form the window's rows
// take in LineBuffer: the insertion, its decoding and the letter substitution. The insertion
// hands back its step, which the window's preview shows.

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/insert_syllable.h"
#include "core/substitute_letters.h"

namespace slovokrut::window {

/// Receives the trace of one call: a space and the repeated letter per insertion, in order.
using TraceSink = std::function<void(std::string_view pieces)>;

/// Transforms the zero-terminated text in `buffer` (which holds `capacity` bytes) in place and
/// returns the step, the bytes inserted after each matched letter. Throws CapacityExceeded,
/// before changing a byte, when the grown text and its terminator would not fit in `capacity`.
std::size_t InsertSyllable(char* buffer, std::size_t capacity, const char* syllable,
                           InsertMode mode, const TraceSink& trace = {});

/// InsertionDecode on the zero-terminated text in `buffer`.
void InsertionDecode(char* buffer, const char* syllable, InsertMode mode);

/// Runs every byte of the zero-terminated `buffer` through `table`; its length never changes.
void SubstituteLetters(char* buffer, const SubstitutionTable& table);

}  // namespace slovokrut::window
