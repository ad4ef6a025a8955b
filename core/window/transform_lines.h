#pragma once

// The window's per-row driver: each source row goes through LineBuffer, is transformed in
// place and handed to the sink before the next row is read. A row is as long as its bytes,
// zero bytes among them. Decoding has a driver of its own, over lines of any length: a
// decoding only ever shortens a line, so it works in the line's own storage.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"
#include "core/window/buffer_forms.h"

namespace slovokrut::window {

/// Source lines in code page 1251; Count() is asked anew before every line.
class LineSource {
 public:
  virtual ~LineSource() = default;
  virtual std::size_t Count() const = 0;
  virtual std::string Line(std::size_t index) const = 0;
};

class LineList : public LineSource {
 public:
  explicit LineList(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  std::size_t Count() const override { return lines_.size(); }
  std::string Line(std::size_t index) const override { return lines_[index]; }

 private:
  std::vector<std::string> lines_;
};

/// Changes the `length` bytes of text at the start of a buffer of `capacity` bytes in place
/// and returns their new length.
using Transformation =
    std::function<std::size_t(char* buffer, std::size_t length, std::size_t capacity)>;
/// Undoes a game on `length` bytes in place and returns the shorter length.
using Decoding = std::function<std::size_t(char* text, std::size_t length)>;
using LineSink = std::function<void(std::string_view line)>;

/// InsertSyllable in `mode` with the syllable held in SyllableBuffer.
Transformation Insertion(InsertMode mode, TraceSink trace = {});

/// SubstituteLetters through TableFor(mode).
Transformation Substitution(SubstituteMode mode);

/// InsertionDecode in `mode` with the syllable held in SyllableBuffer.
Decoding InsertionDecoding(InsertMode mode);

/// SubstituteLetters through InverseTable(mode).
Decoding SubstitutionDecoding(SubstituteMode mode);

/// Runs `transform` over every line through LineBuffer (and the syllable, when there is one,
/// through SyllableBuffer) and hands each line's result to `sink` before it reads the next
/// line. A line, a syllable or a result that does not fit its buffer stops the run with a
/// CapacityExceeded that carries the number of the line, and a line the transformation
/// refuses with a TransformError that carries it beside the column; the lines before it have
/// reached the sink.
void TransformLines(const LineSource& lines, std::optional<std::string_view> syllable,
                    const Transformation& transform, const LineSink& sink);

/// Runs `decode` over every line, of any length, in the line's own storage (the syllable,
/// when there is one, goes through SyllableBuffer as TransformLines takes it) and hands each
/// result to `sink` before it reads the next line. A syllable that does not fit, or a line the
/// decoding refuses, stops the run as in TransformLines.
void DecodeLines(const LineSource& lines, std::optional<std::string_view> syllable,
                 const Decoding& decode, const LineSink& sink);

/// A text with its insertion done, and the step the insertion handed back.
struct InsertedText {
  std::string text;
  std::size_t step = 0;
};

/// The preview's one pass of the driver over a single text (line number 1): the text copied
/// into LineBuffer before the syllable goes into SyllableBuffer, then InsertSyllable in `mode`.
InsertedText InsertInText(std::string_view text, std::string_view syllable, InsertMode mode,
                          const TraceSink& trace = {});

}  // namespace slovokrut::window
