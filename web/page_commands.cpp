#include "web/page_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "core/cp1251.h"
#include "core/find_replace.h"
#include "core/letter_case.h"
#include "core/transform_error.h"
#include "core/utf8.h"
#include "web/text_box_target.h"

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

std::string Utf8(std::u16string_view text) {
  const Cp1251Text bytes = EncodeCp1251(text);
  std::string out;
  EncodeUtf8(DecodeCp1251ToUtf32(bytes.bytes, bytes.outside), out);
  return out;
}

// The syllable's code page 1251 bytes; the core ends a syllable at a zero byte, so one is
// refused rather than cutting the syllable short.
std::string SyllableBytes(std::u16string_view syllable) {
  Cp1251Text bytes = EncodeCp1251(syllable);
  char32_t missing = 0;
  if (!bytes.outside.empty()) {
    missing = bytes.outside.front();
  } else if (bytes.bytes.find('\0') != std::string::npos) {
    missing = U'\0';
  } else {
    return std::move(bytes.bytes);
  }
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing));
  const std::string character = missing == U'\0' ? std::string() : EncodeUtf8(missing);
  throw TransformError("Слог «" + Utf8(syllable) + "» не вставлен: знака «" + character + "» (" +
                       code + ") нет в кодовой странице 1251");
}

// InsertSyllable over a text of any length. The core ends a text at a zero byte, so the
// pieces between zero bytes go through one by one and the zero bytes stay where they were.
std::string Inserted(std::string_view text, const std::string& syllable, InsertMode mode) {
  std::string out;
  out.reserve(InsertedLength(text, syllable.size(), mode) + 1);
  for (;;) {
    const std::size_t zero = text.find('\0');
    const std::string_view piece = text.substr(0, zero);
    const std::size_t at = out.size();
    const std::size_t grown = InsertedLength(piece, syllable.size(), mode);
    out += piece;
    // The bytes resize adds are zero, so the piece is terminated where the core expects.
    out.resize(at + grown + 1);
    InsertSyllable(out.data() + at, grown + 1, syllable.c_str(), mode);
    out.resize(at + grown);
    if (zero == std::string_view::npos) return out;
    out += '\0';
    text.remove_prefix(zero + 1);
  }
}

void Substituted(std::string& text, SubstituteMode mode) {
  // SubstituteLetters stops at a zero byte: each piece between zero bytes is a text of its own.
  for (std::size_t at = 0; at <= text.size(); at += std::strlen(text.data() + at) + 1) {
    SubstituteLetters(text.data() + at, mode);
  }
}

// Runs `command`, which fills an outcome, and turns a refusal into its words.
template <typename Command>
Outcome Guarded(Command command) {
  Outcome outcome;
  try {
    command(outcome);
  } catch (const TransformError& e) {
    outcome = Outcome{};
    outcome.error = e.what();
  } catch (const std::bad_alloc&) {
    outcome = Outcome{};
    outcome.error = "Не хватает памяти для такого длинного текста";
  }
  return outcome;
}

// Runs `transform` over the source lines in code page 1251 and brings the result back.
template <typename Transform>
Outcome Transformed(std::u16string_view source, Transform transform) {
  return Guarded([&](Outcome& outcome) {
    Cp1251Text text = EncodeCp1251(source);
    EndLastLine(text.bytes);
    transform(text.bytes);
    outcome.text = DecodeCp1251(text.bytes, text.outside);
    outcome.lines = CountLines(outcome.text);
  });
}

}  // namespace

Outcome Insert(InsertMode mode, std::u16string_view syllable, std::u16string_view source) {
  return Transformed(
      source, [&](std::string& text) { text = Inserted(text, SyllableBytes(syllable), mode); });
}

Outcome Substitute(SubstituteMode mode, std::u16string_view source) {
  return Transformed(source, [mode](std::string& text) { Substituted(text, mode); });
}

Outcome FindAndReplace(std::u16string_view source, std::u16string_view find,
                       std::u16string_view replacement) {
  return Guarded([&](Outcome& outcome) {
    outcome.text = source;
    EndLastLine(outcome.text);
    ReplacePlan plan;
    plan.findLength = find.size();
    plan.replacementLength = replacement.size();
    plan.replacementContainsFind = ContainsIgnoringCase(replacement, find);
    TextBoxTarget target(outcome.text, find, replacement);
    outcome.replaced = ReplaceAll(target, plan);
    outcome.selectionStart = target.SelectionStart();
    outcome.selectionLength = target.SelectionLength();
    outcome.lines = CountLines(outcome.text);
  });
}

}  // namespace slovokrut::web
