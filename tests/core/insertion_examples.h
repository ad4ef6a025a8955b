/*
 * Pairs a text, a syllable and a mode with the results expected of them, as constant data that a
 * test can run through case by case. The cases lean on the edges: empty and one-letter syllables,
 * neighbouring vowels, signs, and texts where nothing matches.
 */
#pragma once

// Examples of the insertion, for the tests of its whole-text form, which give the text, and of
// the window's buffer form, which gives the trace and the step beside it.

#include <cstddef>
#include <ostream>

#include "core/games/insert_syllable.h"

namespace slovokrut {

struct InsertionExample {
  const char* name;
  const char* text;
  const char* syllable;
  InsertMode mode;
  // VowelTemplate puts the matched vowel in place of the syllable's last letter, so «гу» after «а»
  // adds «га»; the echo modes add the whole syllable and then the letter again.
  const char* expected;
  // Each matched source letter with a space before it, not a column per letter: «кот» gives " о".
  const char* trace;
  // Letters added per match, even when none matches: the syllable's length in VowelTemplate, one
  // more in the echo modes, so «ст» gives 3.
  std::size_t step;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the struct's namespace.
inline void PrintTo(const InsertionExample& c, std::ostream* os) { *os << c.name; }

inline constexpr InsertionExample kInsertionExamples[] = {
    {"template", "наша", "гу", InsertMode::VowelTemplate, "нагашага", " а а", 2},
    {"vowel_echo", "наша", "с", InsertMode::VowelEcho, "насашаса", " а а", 2},
    {"consonant_echo", "наша", "у", InsertMode::ConsonantEcho, "нунашуша", " н ш", 2},
    {"template_one_letter_doubles", "наша", "г", InsertMode::VowelTemplate, "наашаа", " а а", 1},
    {"template_empty_unchanged_but_traced", "наша", "", InsertMode::VowelTemplate, "наша", " а а",
     0},
    {"vowel_echo_empty_doubles", "наша", "", InsertMode::VowelEcho, "наашаа", " а а", 1},
    {"consonant_echo_empty_doubles", "наша", "", InsertMode::ConsonantEcho, "ннашша", " н ш", 1},
    {"vowel_echo_two_letters", "кот", "ст", InsertMode::VowelEcho, "костот", " о", 3},
    {"adjacent_vowels", "ая", "гу", InsertMode::VowelTemplate, "агаягя", " а я", 2},
    {"yo_and_upper_case", "Ёлка", "гу", InsertMode::VowelTemplate, "ЁгЁлкага", " Ё а", 2},
    {"syllable_vowels_not_rescanned", "да", "оу", InsertMode::VowelEcho, "даоуа", " а", 3},
    {"consonant_echo_short_i_but_no_signs", "йъь", "о", InsertMode::ConsonantEcho, "йойъь", " й",
     2},
    {"consonant_echo_skips_vowels", "аоу", "о", InsertMode::ConsonantEcho, "аоу", "", 2},
    {"latin_digits_punctuation", "Hello, 123! aeiou", "гу", InsertMode::VowelTemplate,
     "Hello, 123! aeiou", "", 2},
    {"no_letters_still_have_a_step", "", "абв", InsertMode::VowelEcho, "", "", 4},
};

}  // namespace slovokrut
