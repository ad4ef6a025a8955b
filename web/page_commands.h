#pragma once

// What the page's buttons do, over UTF-16 text, the text of its boxes or of an opened file. A
// command takes the source's lines into code page 1251 (characters the code page cannot hold
// travel beside the bytes, as in the window), runs the core over them and hands back what the
// output gets: the result lines, each with the line break it had in the source (CRLF or LF, and
// none after a last line that had none, as the command line writes them), or the words of what
// went wrong. Lines are the text's own lines, of any length, as in the command line. The commands
// that change letters one at a time go straight through the UTF-16 text instead, by the core's
// LetterRewrite made from the same transformation, to the same result.
//
// A command runs over the source a stretch of whole lines at a time, so that the page can
// answer its user between the stretches of a long text: a line is no letter and no find text
// holds one, so the stretches together give what the whole text would.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "core/games/insert_syllable.h"
#include "core/games/letter_rewrite.h"
#include "core/games/substitute_letters.h"
#include "core/words/transform_error.h"

namespace slovokrut::web {

enum class Direction { Encode, Decode };

/// Whether a command takes the quick way where it has one, or always goes through code page
/// 1251 (for the tests that compare the two).
enum class Paths { Quick, GeneralOnly };

class Command {
 public:
  virtual ~Command() = default;

  /// The insertion buttons: the syllable goes in after every matched letter, or, decoding,
  /// comes out again; a text that is no such encoding is refused, naming the line and the
  /// column (in characters) where it stops being one. Throws the core's UnfitSyllable for a
  /// syllable it cannot take.
  static std::unique_ptr<Command> Insert(InsertMode mode, std::u16string_view syllable,
                                         Direction direction = Direction::Encode,
                                         Paths paths = Paths::Quick);

  /// The substitution buttons: the mode's letter table, or, decoding, its inverse.
  static std::unique_ptr<Command> Substitute(SubstituteMode mode,
                                             Direction direction = Direction::Encode,
                                             Paths paths = Paths::Quick);

  /// "Найти и заменить": every occurrence of `find`, letter case aside, replaced by
  /// `replacement` (deleted when it is empty), searching again the text a replacement made,
  /// as the window does, by the core's loop over its gap buffer. Both texts are one line, as
  /// their boxes hold. A replacement that keeps making occurrences is given up, naming the
  /// line where the loop stopped.
  static std::unique_ptr<Command> FindAndReplace(std::u16string_view find,
                                                 std::u16string_view replacement);

  /// «Угадать»: the command that finds the game of each run of lines of the source by the
  /// core's StreamedGuess and then undoes each run by its own game, a stretch at a time in
  /// both passes; `verdict` is set to the guess in words once the first pass is done. A text
  /// no game made adds no lines. A text, or a run of it, too short or too ambiguous to tell is
  /// refused, with the verdict as the refusal; so is a text that is UTF-8 read as cp1251.
  static std::unique_ptr<Command> Guess(std::string& verdict);

  /// Transforms the whole lines of `source` from `from` on that begin before `from + units`
  /// (one at least) and appends them to `out`, each with its own line break; returns where
  /// the next line begins, `source.size()` after the last. `out` may keep what the calls
  /// before wrote, or be emptied between them. Throws TransformError naming the line,
  /// counted over every call, and the column where it is known; `out` may then hold part of
  /// the stretch. A command that works otherwise than line by line does its own.
  virtual std::size_t Run(std::u16string_view source, std::size_t from, std::size_t units,
                          std::u16string& out);

  /// Lines done so far.
  std::size_t lines() const { return lines_; }
  /// After find and replace: occurrences replaced so far, and where in the result (all the
  /// calls wrote) the caret stands after the last of them (0 while there is none).
  std::size_t replaced() const { return replaced_; }
  std::size_t caret() const { return caret_; }

 protected:
  /// Transforms `lines`, whole lines each with its break but for perhaps the last, onto `out`;
  /// throws TransformError with the line counted from 1 in `lines`.
  virtual void Transform(std::u16string_view lines, std::u16string& out) = 0;

  /// Units of the result written so far, by the calls before and into `out` in this one.
  std::size_t Written(const std::u16string& out) const { return written_ + out.size() - runStart_; }

  std::size_t replaced_ = 0;
  std::size_t caret_ = 0;
  std::size_t lines_ = 0;

 private:
  std::size_t written_ = 0;   // by the calls before this one
  std::size_t runStart_ = 0;  // the size of `out` as this call began
};

}  // namespace slovokrut::web
