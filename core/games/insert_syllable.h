#pragma once

// The word game: after every vowel (or consonant) a syllable is inserted and the
// letter repeated, "наша" with "гу" giving "нагашага". The insertion scans only the letters
// of the original text, so with the same mode and syllable it can be undone exactly.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/letters.h"
#include "core/words/transform_error.h"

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

/// Bytes inserted after each matched letter for a syllable of `syllableLength` bytes.
std::size_t GrowthPerLetter(std::size_t syllableLength, InsertMode mode);

/// Length of `text` once every matched letter has grown by GrowthPerLetter(syllableLength,
/// mode); OutOfMemory when that length does not fit in std::size_t.
std::size_t InsertedLength(std::string_view text, std::size_t syllableLength, InsertMode mode);

/// The insertion in `mode` with `syllable` over the `length` bytes of `text`, in place: the
/// text grows to `grown` bytes, its InsertedLength, which the caller has made room for. Zero
/// bytes pass as no letters do. The whole text's form and the window's buffer form share it.
void InsertSyllableInPlace(char* text, std::size_t length, std::size_t grown,
                           std::string_view syllable, InsertMode mode);

/// InsertSyllableInPlace on all of `text`, which grows to hold the result.
void InsertSyllable(std::string& text, std::string_view syllable, InsertMode mode);

/// The insertion of `text` written forward into `out`, which holds `room` bytes, as far as
/// whole letters fit; zero bytes pass as no letters do. Returns the bytes of `text` done and
/// sets `produced` to the bytes written. A letter takes GrowthPerLetter + 1 bytes at most.
std::size_t InsertSyllableInto(std::string_view text, std::string_view syllable, InsertMode mode,
                               char* out, std::size_t room, std::size_t& produced);

/// Where in `text` the first matched letter is that is not followed by what the insertion in
/// `mode` with `syllable` puts after it, or npos when the insertion made `text`.
std::size_t InsertionMismatch(std::string_view text, std::string_view syllable, InsertMode mode);

/// The refusal of a text to decode at its character `column` (counted from 1), the matched
/// `letter` (code page 1251) there not followed by `between` and the letter again.
TransformError NotAnEncoding(char letter, std::string_view between, std::size_t column);

/// Undoes the insertion in `mode` with `syllable` on the `length` bytes of `text`, in place
/// (the text only shrinks; zero bytes are no letters and pass). Returns the decoded length.
/// Throws TransformError, before changing a byte, with the column of the first matched
/// letter that is not followed by what the insertion puts after it.
std::size_t InsertionDecode(char* text, std::size_t length, std::string_view syllable,
                            InsertMode mode);

}  // namespace slovokrut
