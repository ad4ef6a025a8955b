#pragma once

// What the page's buttons do, over the UTF-16 text of its boxes. A command takes the source
// box's text into code page 1251 (characters the code page cannot hold travel beside the
// bytes, as in the window), runs the core over it and hands back what the output box gets:
// the result lines, each followed by a line break, or the words of what went wrong. Lines
// are the text's own lines, of any length, as in the command line. The commands that change
// letters one at a time go straight through the UTF-16 text instead, by the core's
// LetterRewrite made from the same transformation, to the same result.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/insert_syllable.h"
#include "core/substitute_letters.h"

namespace slovokrut::web {

/// What a command tells the page beside its text.
struct Reply {
  /// Empty when the command was done; otherwise a Russian sentence (UTF-8), with the line and
  /// column where that is known, and the outcome's text is empty.
  std::string error;
  /// Lines in `text`.
  std::size_t lines = 0;
  /// After find and replace: occurrences replaced, and the caret and selection the output box
  /// is left with, in UTF-16 units.
  std::size_t replaced = 0;
  std::size_t selectionStart = 0;
  std::size_t selectionLength = 0;
  /// After «Угадать»: what the guess found, in words.
  std::string verdict;
};

struct Outcome : Reply {
  /// The result lines, each ending in "\n", to be added by the append rule; after find and
  /// replace, the whole new text of the output box.
  std::u16string text;
};

enum class Direction { Encode, Decode };

/// Whether a command that changes letters one at a time takes the quick way straight through
/// the UTF-16 text, or always goes through code page 1251 (for the tests that compare them).
enum class Paths { Quick, GeneralOnly };

/// The insertion buttons: the syllable goes in after every matched letter of `source`, or,
/// decoding, comes out again; a text that is no such encoding is refused, naming the line and
/// the column (in characters) where it stops being one.
Outcome Insert(InsertMode mode, std::u16string_view syllable, std::u16string_view source,
               Direction direction = Direction::Encode, Paths paths = Paths::Quick);

/// The substitution buttons: the mode's letter table, or, decoding, its inverse.
Outcome Substitute(SubstituteMode mode, std::u16string_view source,
                   Direction direction = Direction::Encode, Paths paths = Paths::Quick);

/// "Найти и заменить": the source lines with every occurrence of `find`, letter case aside,
/// replaced by `replacement` (deleted when it is empty), searching again the text a
/// replacement made, as the window does, by the core's loop over its gap buffer. Both texts
/// are one line, as their boxes hold. A replacement that keeps making occurrences is given
/// up, naming the line where the loop stopped.
Outcome FindAndReplace(std::u16string_view source, std::u16string_view find,
                       std::u16string_view replacement);

/// «Угадать»: the game of the source text, found by the core's GuessGame, and its syllable;
/// the text decoded by it as the result lines, and the guess in words as the verdict. A text
/// no game made gives no lines; one too short or too ambiguous to tell is refused, with the
/// verdict as the error.
Outcome Guess(std::u16string_view source);

}  // namespace slovokrut::web
