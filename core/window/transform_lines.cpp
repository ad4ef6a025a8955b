/*
 * Drives the games over source lines one at a time. Encoding copies each row into the shared
 * LineBuffer, transforms it there and passes a view of it to the sink; decoding works in a string
 * of its own and shares only the syllable buffer. A refusal leaves with its line number attached.
 * Because the buffers are process-wide, two runs must not overlap.
 */
#include "core/window/transform_lines.h"

#include <cstring>

#include "core/window/capacity_exceeded.h"
#include "core/window/line_buffers.h"
#include "core/words/transform_error.h"

namespace slovokrut::window {
namespace {

void LoadLine(std::string_view line, std::size_t number) {
  std::memset(LineBuffer, 0, kLineBufferSize);
  LineLength = 0;
  // The last byte is kept for the zero: 499 bytes pass, 500 are refused with the buffer already
  // cleared.
  if (line.size() >= kLineBufferSize) {
    throw CapacityExceeded(CapacityExceeded::Text::Line, line.size(), kLineBufferSize - 1, number);
  }
  std::memcpy(LineBuffer, line.data(), line.size());
  LineLength = line.size();
}

void LoadSyllable(std::string_view syllable, std::size_t number) {
  std::memset(SyllableBuffer, 0, kSyllableBufferSize);
  SyllableLength = 0;
  if (syllable.size() >= kSyllableBufferSize) {
    throw CapacityExceeded(syllable, kSyllableBufferSize - 1, number);
  }
  std::memcpy(SyllableBuffer, syllable.data(), syllable.size());
  SyllableLength = syllable.size();
}

std::string_view Syllable() { return {SyllableBuffer, SyllableLength}; }

// Runs `work`, giving a refusal the number of its line.
template <typename Work>
auto Numbered(std::size_t number, const Work& work) {
  // CapacityExceeded is itself a TransformError, so it is caught first; the general handler would
  // reduce it to the base type and lose its lengths. Both are rebuilt because the line number is
  // fixed at construction.
  try {
    return work();
  } catch (const CapacityExceeded& e) {
    throw CapacityExceeded(e.text(), e.length(), e.limit(), number);
  } catch (const TransformError& e) {
    throw TransformError(e.what(), number, e.column());
  }
}

// LineLength changes only once the transformation returns; after a refusal it still holds the
// source length.
void Apply(const Transformation& transform, std::size_t number) {
  LineLength = Numbered(number, [&] { return transform(LineBuffer, LineLength, kLineBufferSize); });
}

}  // namespace

Transformation Insertion(InsertMode mode, TraceSink trace) {
  // The syllable is read when the closure runs, not when it is made, so it must be loaded before
  // each call.
  return [mode, trace = std::move(trace)](char* buffer, std::size_t length, std::size_t capacity) {
    return InsertSyllable(buffer, length, capacity, Syllable(), mode, trace).length;
  };
}

Transformation Substitution(SubstituteMode mode) {
  // The capacity is ignored because a byte-for-byte substitution cannot grow the row.
  return [mode](char* buffer, std::size_t length, std::size_t) {
    SubstituteLetters(buffer, length, TableFor(mode));
    return length;
  };
}

Decoding InsertionDecoding(InsertMode mode) {
  return [mode](char* text, std::size_t length) {
    return slovokrut::InsertionDecode(text, length, Syllable(), mode);
  };
}

Decoding SubstitutionDecoding(SubstituteMode mode) {
  return [mode](char* text, std::size_t length) {
    SubstituteLetters(text, length, InverseTable(mode));
    return length;
  };
}

void TransformLines(const LineSource& lines, std::optional<std::string_view> syllable,
                    const Transformation& transform, const LineSink& sink) {
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::size_t number = i + 1;
    // Loaded inside the loop so that a refusal carries a line number; with no lines, even an
    // overlong syllable is never checked.
    if (syllable) LoadSyllable(*syllable, number);
    LoadLine(lines.Line(i), number);
    Apply(transform, number);
    // The view points into LineBuffer, which the next row overwrites, so a sink that keeps the
    // text must copy it.
    sink(std::string_view(LineBuffer, LineLength));
  }
}

void DecodeLines(const LineSource& lines, std::optional<std::string_view> syllable,
                 const Decoding& decode, const LineSink& sink) {
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::size_t number = i + 1;
    if (syllable) LoadSyllable(*syllable, number);
    std::string line = lines.Line(i);
    // The decoder edits the string's own bytes, and the resize then drops the leftover tail.
    line.resize(Numbered(number, [&] { return decode(line.data(), line.size()); }));
    sink(line);
  }
}

InsertedText InsertInText(std::string_view text, std::string_view syllable, InsertMode mode,
                          const TraceSink& trace) {
  // The text is checked first, so when both are too long the text is the one reported, unlike in
  // TransformLines.
  LoadLine(text, 1);
  LoadSyllable(syllable, 1);
  // A Transformation returns only a length, so the step is carried out through this captured
  // variable.
  std::size_t step = 0;
  Apply(
      [&](char* buffer, std::size_t length, std::size_t capacity) {
        const BufferText done = InsertSyllable(buffer, length, capacity, Syllable(), mode, trace);
        step = done.step;
        return done.length;
      },
      1);
  return {std::string(LineBuffer, LineLength), step};
}

}  // namespace slovokrut::window
