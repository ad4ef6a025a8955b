#pragma once

// The word game: after every vowel (or consonant) a syllable is inserted and the
// letter repeated, "наша" with "гу" giving "нагашага". The insertion scans only the letters
// of the original text, so with the same mode and syllable it can be undone exactly.

#include <cstddef>
#include <functional>
#include <string_view>

#include "core/letters.h"

namespace slovokrut {

enum class InsertMode : int {
  VowelTemplate = 1,  ///< vowel L -> L, syllable without its last byte, L
  VowelEcho = 2,      ///< vowel L -> L, syllable, L
  ConsonantEcho = 3,  ///< consonant L -> L, syllable, L
};

/// Whether `mode` inserts after `c`: a consonant in ConsonantEcho, a vowel otherwise.
inline bool IsMatched(unsigned char c, InsertMode mode) {
  return mode == InsertMode::ConsonantEcho ? IsConsonant(c) : IsVowel(c);
}

/// Bytes inserted after each matched letter by the last InsertSyllable call.
extern int step;

/// Receives the trace of one call: a space and the repeated letter per insertion, in order.
using TraceSink = std::function<void(std::string_view pieces)>;

/// Moves the tail of the zero-terminated `buffer` from `position` on `count` places right.
/// The caller guarantees room for the moved terminator.
void OpenGap(char* buffer, std::size_t position, int count);

/// Bytes inserted after each matched letter for a syllable of `syllableLength` bytes.
std::size_t GrowthPerLetter(std::size_t syllableLength, InsertMode mode);

/// GrowthPerLetter as the signed `step` holds it; OutOfMemory when it does not fit.
int StepFor(std::size_t syllableLength, InsertMode mode);

/// Length of `text` once every matched letter has grown by GrowthPerLetter(syllableLength,
/// mode); OutOfMemory when that length does not fit in std::size_t.
std::size_t InsertedLength(std::string_view text, std::size_t syllableLength, InsertMode mode);

/// Transforms the zero-terminated text in `buffer` (which holds `capacity` bytes) in place.
/// Sets `step`; throws CapacityExceeded, before changing a byte, when the grown text and its
/// terminator would not fit in `capacity`.
void InsertSyllable(char* buffer, std::size_t capacity, const char* syllable, InsertMode mode,
                    const TraceSink& trace = {});

/// InsertSyllable on all of `text`, grown in place, with zero bytes passing as no letters do.
/// Neither bounds the text nor sets `step`.
void InsertSyllable(std::string& text, std::string_view syllable, InsertMode mode);

/// InsertSyllable on `text` written forward into `out`, which holds `room` bytes, as far as
/// whole letters fit; zero bytes pass as no letters do. Returns the bytes of `text` done and
/// sets `produced` to the bytes written. A letter takes GrowthPerLetter + 1 bytes at most.
std::size_t InsertSyllableInto(std::string_view text, std::string_view syllable, InsertMode mode,
                               char* out, std::size_t room, std::size_t& produced);

/// Undoes InsertSyllable in `mode` with `syllable` on the `length` bytes of `text`, in place
/// (the text only shrinks; zero bytes are no letters and pass). Returns the decoded length.
/// Throws TransformError, before changing a byte, with the column of the first matched
/// letter that is not followed by what the insertion puts after it.
std::size_t InsertionDecode(char* text, std::size_t length, std::string_view syllable,
                            InsertMode mode);

/// InsertionDecode on the zero-terminated text in `buffer`.
void InsertionDecode(char* buffer, const char* syllable, InsertMode mode);

}  // namespace slovokrut
