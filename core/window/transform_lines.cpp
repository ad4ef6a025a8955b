#include "core/window/transform_lines.h"

#include <cstring>

#include "core/transform_error.h"
#include "core/window/capacity_exceeded.h"
#include "core/window/line_buffers.h"

namespace slovokrut::window {
namespace {

void LoadLine(std::string_view line, std::size_t number) {
  std::memset(LineBuffer, 0, kLineBufferSize);
  if (line.size() >= kLineBufferSize) {
    throw CapacityExceeded(CapacityExceeded::Text::Line, line.size(), kLineBufferSize - 1, number);
  }
  std::memcpy(LineBuffer, line.data(), line.size());
}

void LoadSyllable(std::string_view syllable, std::size_t number) {
  std::memset(SyllableBuffer, 0, kSyllableBufferSize);
  if (syllable.size() >= kSyllableBufferSize) {
    throw CapacityExceeded(syllable, kSyllableBufferSize - 1, number);
  }
  std::memcpy(SyllableBuffer, syllable.data(), syllable.size());
}

void Apply(const Transformation& transform, std::size_t number) {
  try {
    transform(LineBuffer, kLineBufferSize);
  } catch (const CapacityExceeded& e) {
    throw CapacityExceeded(e.text(), e.length(), e.limit(), number);
  } catch (const TransformError& e) {
    throw TransformError(e.what(), number, e.column());
  }
}

}  // namespace

Transformation Insertion(InsertMode mode, TraceSink trace) {
  return [mode, trace = std::move(trace)](char* buffer, std::size_t capacity) {
    InsertSyllable(buffer, capacity, SyllableBuffer, mode, trace);
  };
}

Transformation Substitution(SubstituteMode mode) {
  return [mode](char* buffer, std::size_t) { SubstituteLetters(buffer, TableFor(mode)); };
}

Transformation InsertionDecoding(InsertMode mode) {
  return [mode](char* buffer, std::size_t) { InsertionDecode(buffer, SyllableBuffer, mode); };
}

Transformation SubstitutionDecoding(SubstituteMode mode) {
  return [mode](char* buffer, std::size_t) { SubstituteLetters(buffer, InverseTable(mode)); };
}

void TransformLines(const LineSource& lines, std::optional<std::string_view> syllable,
                    const Transformation& transform, const LineSink& sink) {
  for (std::size_t i = 0; i < lines.Count(); ++i) {
    const std::size_t number = i + 1;
    if (syllable) LoadSyllable(*syllable, number);
    LoadLine(lines.Line(i), number);
    Apply(transform, number);
    sink(std::string_view(LineBuffer, std::strlen(LineBuffer)));
  }
}

InsertedText InsertInText(std::string_view text, std::string_view syllable, InsertMode mode,
                          const TraceSink& trace) {
  LoadLine(text, 1);
  LoadSyllable(syllable, 1);
  std::size_t step = 0;
  Apply(
      [&](char* buffer, std::size_t capacity) {
        step = InsertSyllable(buffer, capacity, SyllableBuffer, mode, trace);
      },
      1);
  return {std::string(LineBuffer, std::strlen(LineBuffer)), step};
}

}  // namespace slovokrut::window
