#include "web/page_commands.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>

#include "core/checked_size.h"
#include "core/cp1251.h"
#include "core/find_replace.h"
#include "core/letter_rewrite.h"
#include "core/printable.h"
#include "core/transform_error.h"
#include "core/utf8.h"

namespace slovokrut::web {
namespace {

// A line break after the last line when the text has none: the lines as they stand in an
// output box they were appended to from empty.
template <typename String>
void EndLastLine(String& text) {
  if (!text.empty() && text.back() != '\n') text += '\n';
}

template <typename String>
std::size_t CountLines(const String& text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// The syllable's code page 1251 bytes. The window's syllable buffer ends at a zero byte, so
// one is refused rather than giving a syllable the window could not take.
std::string SyllableBytes(std::u16string_view syllable) {
  Cp1251Text bytes = EncodeCp1251(syllable);
  if (bytes.bytes.find('\0') != std::string::npos) {
    throw TransformError("Слог не годится: в нём нулевой символ (U+0000)");
  }
  if (bytes.outside.empty()) return std::move(bytes.bytes);
  const char32_t missing = bytes.outside.front();
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
  throw TransformError("Слог " + Quoted(Cp1251ToUtf8(bytes.bytes, bytes.outside)) +
                       " не годится: знака " + Quoted(EncodeUtf8(missing)) + " (" + code +
                       ") нет в кодовой странице 1251");
}

// InsertionDecode over the whole text, whose line breaks are no letters and pass; a refusal
// names the line and the column within it.
void Decoded(std::string& text, const std::string& syllable, InsertMode mode) {
  try {
    text.resize(InsertionDecode(text.data(), text.size(), syllable, mode));
  } catch (const TransformError& e) {
    // The refused text is left as it was, so the place of the fault counts in it.
    const std::size_t at = e.column() - 1;
    const std::size_t lineStart = text.rfind('\n', at) + 1;  // 0 on the first line
    const std::size_t line = CountLines(std::string_view(text).substr(0, lineStart)) + 1;
    throw TransformError(e.what(), line, at - lineStart + 1);
  }
}

// The outcome of a refused command: its words, after the place in the text they concern.
Outcome Refused(const TransformError& e) {
  Outcome refused;
  if (e.line() != 0) {
    refused.error = "Строка " + std::to_string(e.line());
    if (e.column() != 0) refused.error += ", столбец " + std::to_string(e.column());
    refused.error += ": ";
  }
  refused.error += e.what();
  return refused;
}

// Runs `command`, which fills an outcome, and turns a refusal into its words.
template <typename Command>
Outcome Guarded(Command command) {
  Outcome outcome;
  try {
    command(outcome);
  } catch (const TransformError& e) {
    outcome = Refused(e);
  } catch (const std::bad_alloc&) {
    outcome = Refused(OutOfMemory());
  }
  return outcome;
}

// Runs `transform` over the source lines: straight through the UTF-16 text when it changes
// letters one at a time, so that a LetterRewrite made from it can stand in for it; otherwise
// in code page 1251 and back.
template <typename Transform>
Outcome Transformed(std::u16string_view source, Transform transform, bool letterByLetter) {
  return Guarded([&](Outcome& outcome) {
    const auto rewrite = letterByLetter ? LetterRewrite::For(transform) : nullptr;
    if (rewrite) {
      std::u16string& text = outcome.text;
      // Room for the line break EndLastLine would add.
      ResizeText(text, SizeSum(rewrite->Utf16Room(source), 1));
      std::size_t length = rewrite->RewriteUtf16(source, text.data());
      // A line break is no letter and comes out as it went in.
      if (!source.empty() && source.back() != u'\n') text[length++] = u'\n';
      text.resize(length);
    } else {
      Cp1251Text text = EncodeCp1251(source);
      EndLastLine(text.bytes);
      transform(text.bytes);
      outcome.text = DecodeCp1251(text.bytes, text.outside);
    }
    outcome.lines = CountLines(outcome.text);
  });
}

}  // namespace

Outcome Insert(InsertMode mode, std::u16string_view syllable, std::u16string_view source,
               Direction direction, Paths paths) {
  std::string bytes;
  try {
    bytes = SyllableBytes(syllable);
  } catch (const TransformError& e) {
    return Refused(e);
  }
  if (direction == Direction::Decode) {
    // Decoding looks beyond each letter, at what follows it: no table can stand in for it.
    return Transformed(
        source, [&](std::string& text) { Decoded(text, bytes, mode); }, false);
  }
  return Transformed(
      source, [&](std::string& text) { InsertSyllable(text, bytes, mode); }, paths == Paths::Quick);
}

Outcome Substitute(SubstituteMode mode, std::u16string_view source, Direction direction,
                   Paths paths) {
  const SubstitutionTable& table =
      direction == Direction::Encode ? TableFor(mode) : InverseTable(mode);
  return Transformed(
      source, [&table](std::string& text) { SubstituteLetters(text, table); },
      paths == Paths::Quick);
}

Outcome FindAndReplace(std::u16string_view source, std::u16string_view find,
                       std::u16string_view replacement) {
  return Guarded([&](Outcome& outcome) {
    std::u16string& text = outcome.text;
    text.assign(source);
    EndLastLine(text);
    outcome.lines = CountLines(text);
    // The page pastes the replacement itself, never the clipboard: an empty one deletes.
    ReplaceBuffer<char16_t> buffer(find, std::u16string(replacement));
    try {
      outcome.replaced = ReplaceAllInText(buffer, PlanFor(find, replacement), text);
    } catch (const ReplaceStopped& e) {
      // The occurrence the loop stopped at is selected; its line is the refusal's place.
      const auto [before, after] = buffer.Text().Pieces(0, buffer.SelectionStart());
      const std::size_t line = CountLines(before) + CountLines(after) + 1;
      throw TransformError(e.what(), line);
    }
    outcome.selectionStart = buffer.SelectionStart();
    outcome.selectionLength = buffer.SelectionLength();
  });
}

}  // namespace slovokrut::web
