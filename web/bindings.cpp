// The page's view of the core: the modes by their names in the core, the source text, the
// command that runs over it a stretch at a time, and the output. Long texts stay in the core's
// memory, the source as UTF-16 and the output compactly (OutputStore), written and read there
// by the page's script through typed arrays (a unit at a time in from the text box; out a
// range at a time, as UTF-16 through a TextDecoder or as UTF-8 for a file), quicker for a long
// text than embind's strings; the short texts of the small boxes are embind strings.
//
// One command runs at a time, and the source stays as it is while it runs: the page's script
// starts no other command and opens no file until the last has said it is done.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/text/checked_size.h"
#include "core/text/cp1251.h"
#include "core/words/printable.h"
#include "core/words/sentence.h"
#include "core/words/transform_error.h"
#include "web/file_text.h"
#include "web/output_store.h"
#include "web/page_commands.h"
#include "web/page_job.h"
#include "web/page_source.h"

namespace {

using slovokrut::InsertMode;
using slovokrut::SubstituteMode;
using slovokrut::web::Command;
using slovokrut::web::Direction;
using slovokrut::web::FileText;
using slovokrut::web::Job;
using slovokrut::web::OutputStore;
using slovokrut::web::PageSource;
using slovokrut::web::Progress;

PageSource source;
OutputStore output;
Job job(output);
// The last range of the output read, valid until the next.
std::u16string utf16;
std::string utf8;
std::vector<std::uint32_t> lineCounts;

emscripten::val Units(char16_t* data, std::size_t size) {
  return emscripten::val(
      emscripten::typed_memory_view(size, reinterpret_cast<std::uint16_t*>(data)));
}

emscripten::val Bytes(char* data, std::size_t size) {
  return emscripten::val(
      emscripten::typed_memory_view(size, reinterpret_cast<std::uint8_t*>(data)));
}

// Views are valid until the core next allocates memory; null when there is no memory for the
// room asked for.

/// Room for a source text of `length` units from the text box, to be filled before the
/// command that reads it.
emscripten::val SourceUnits(std::size_t length) {
  char16_t* room = source.BoxRoom(length);
  return room == nullptr ? emscripten::val::null() : Units(room, length);
}

/// Whether the source is the text box's text as last written through sourceUnits.
bool SourceHoldsBoxText() { return source.HoldsBoxText(); }

/// The first `length` units of the source, at most.
emscripten::val SourceStart(std::size_t length) {
  const std::u16string_view text = source.Text().substr(0, length);
  return Units(const_cast<char16_t*>(text.data()), text.size());
}

std::size_t SourceLength() { return source.Text().size(); }

/// Room for the bytes of a file of `length` bytes, to be filled through fileRoom before
/// decodeFile; false when there is no memory for it.
bool FileBytes(std::size_t length) { return source.FileRoom(length) != nullptr; }

/// The room for the file's bytes.
emscripten::val FileRoom() { return Bytes(source.FileBytes(), source.FileSize()); }

/// Decodes about the next `bytes` of the file; once it is all done, it is the source, and the
/// answer is its encoding, "utf-8", "utf-16le", "utf-16be" or "cp1251"; until then empty.
/// "error" when there is no memory for it.
std::string DecodeFile(std::size_t bytes) {
  try {
    if (!source.DecodeFile(bytes)) return "";
  } catch (const std::exception&) {
    return "error";
  }
  switch (source.encoding()) {
    case FileText::Encoding::Utf8:
      return "utf-8";
    case FileText::Encoding::Utf16Le:
      return "utf-16le";
    case FileText::Encoding::Utf16Be:
      return "utf-16be";
    case FileText::Encoding::Cp1251:
      break;
  }
  return "cp1251";
}

/// Whether the opened file's last character was cut short, and so is U+FFFD in the source.
bool FileCut() { return source.cut(); }

/// Characters of the opened file, a surrogate pair counting as one.
std::size_t FileCharacters() { return source.characters(); }

/// "N символов", as Russian grammar wants after the number.
std::string CharacterCountPhrase(std::size_t count) {
  return slovokrut::CharacterCountPhrase(count);
}

/// A text of the user's in «», as the core's messages quote one.
std::string Quoted(const std::u16string& text) {
  const slovokrut::Cp1251Text bytes = slovokrut::EncodeCp1251(text);
  return slovokrut::Quoted(slovokrut::Cp1251ToUtf8(bytes.bytes, bytes.outside));
}

std::string OutOfMemoryWords() { return slovokrut::RefusalWords(slovokrut::OutOfMemory()); }

/// A message of the core's or the script's as it stands on its own under a control.
std::u16string Sentence(const std::u16string& words) { return slovokrut::Sentence(words); }

std::string BeginInsert(InsertMode mode, const std::u16string& syllable, Direction direction) {
  return job.Begin([&] { return Command::Insert(mode, syllable, direction); },
                   Job::Result::Appended, source.Text());
}

std::string BeginSubstitute(SubstituteMode mode, Direction direction) {
  return job.Begin([&] { return Command::Substitute(mode, direction); }, Job::Result::Appended,
                   source.Text());
}

std::string BeginFindAndReplace(const std::u16string& find, const std::u16string& replacement) {
  return job.Begin([&] { return Command::FindAndReplace(find, replacement); },
                   Job::Result::Replaces, source.Text());
}

/// Runs the command over about the next `units` of the source; once it is done, its result is
/// in the output.
Progress Step(std::size_t units) { return job.Step(units); }

// The verdict of the last «Угадать», once its first pass is done.
std::string verdict;

/// Starts «Угадать» over the source: the refusal's words, or empty.
std::string BeginGuess() {
  verdict.clear();
  return job.Begin([] { return Command::Guess(verdict); }, Job::Result::Appended, source.Text());
}

/// The last «Угадать»'s guess in words, once it is done.
std::string GuessVerdict() { return verdict; }

std::size_t OutputLength() { return output.Length(); }

/// What `read` writes of the output into `text`, UTF-16 or UTF-8, as a view of it; null when
/// there is no memory for it.
template <typename Text, typename Read>
emscripten::val ReadOutput(Text& text, Read read) {
  try {
    read(text);
  } catch (const std::exception&) {
    text = {};
    return emscripten::val::null();
  }
  if constexpr (sizeof(typename Text::value_type) == 2) {
    return Units(text.data(), text.size());
  } else {
    return Bytes(text.data(), text.size());
  }
}

/// The output's units [start, start + length), which lie in one part of it; null when there
/// is no memory for them.
emscripten::val OutputUnits(std::size_t start, std::size_t length) {
  return ReadOutput(utf16, [&](std::u16string& text) { output.Units(start, length, text); });
}

/// The line breaks in each stretch of `units` units of the output from `from`, the start of a
/// command's result, to its end, for the heights the page takes its blocks to have.
emscripten::val OutputLineCounts(std::size_t from, std::size_t units) {
  lineCounts.clear();
  const std::size_t end = output.PartEnd(from);
  for (std::size_t at = from; at < end; at += units) {
    lineCounts.push_back(
        static_cast<std::uint32_t>(output.LineBreaks(at, std::min(units, end - at))));
  }
  return emscripten::val(emscripten::typed_memory_view(lineCounts.size(), lineCounts.data()));
}

/// Where the part of the output that holds the unit `at` ends.
std::size_t OutputPartEnd(std::size_t at) { return output.PartEnd(at); }

void ClearOutput() { output.Clear(); }

/// Bytes of the output in UTF-8.
double OutputUtf8Length() { return static_cast<double>(output.Utf8Length()); }

/// The UTF-8 of the output's units [start, start + length), which lie in one part of it and
/// split no surrogate pair; null when there is no memory for it.
emscripten::val OutputUtf8(std::size_t start, std::size_t length) {
  return ReadOutput(utf8, [&](std::string& text) { output.Utf8(start, length, text); });
}

}  // namespace

EMSCRIPTEN_BINDINGS(slovokrut) {
  namespace em = emscripten;
  em::enum_<InsertMode>("InsertMode")
      .value("VowelTemplate", InsertMode::VowelTemplate)
      .value("VowelEcho", InsertMode::VowelEcho)
      .value("ConsonantEcho", InsertMode::ConsonantEcho);
  em::enum_<SubstituteMode>("SubstituteMode")
      .value("PairSwap", SubstituteMode::PairSwap)
      .value("AlphabetReverse", SubstituteMode::AlphabetReverse)
      .value("VowelSwap", SubstituteMode::VowelSwap)
      .value("ConsonantSwap", SubstituteMode::ConsonantSwap);
  em::enum_<Direction>("Direction")
      .value("Encode", Direction::Encode)
      .value("Decode", Direction::Decode);
  em::value_object<Progress>("Progress")
      .field("error", &Progress::error)
      .field("done", &Progress::done)
      .field("at", &Progress::at)
      .field("lines", &Progress::lines)
      .field("replaced", &Progress::replaced)
      .field("caret", &Progress::caret);
  em::function("sourceUnits", &SourceUnits);
  em::function("sourceHoldsBoxText", &SourceHoldsBoxText);
  em::function("sourceStart", &SourceStart);
  em::function("sourceLength", &SourceLength);
  em::function("fileBytes", &FileBytes);
  em::function("fileRoom", &FileRoom);
  em::function("decodeFile", &DecodeFile);
  em::function("fileCut", &FileCut);
  em::function("fileCharacters", &FileCharacters);
  em::function("characterCountPhrase", &CharacterCountPhrase);
  em::function("quoted", &Quoted);
  em::function("outOfMemoryWords", &OutOfMemoryWords);
  em::function("sentence", &Sentence);
  em::function("beginInsert", &BeginInsert);
  em::function("beginSubstitute", &BeginSubstitute);
  em::function("beginFindAndReplace", &BeginFindAndReplace);
  em::function("beginGuess", &BeginGuess);
  em::function("guessVerdict", &GuessVerdict);
  em::function("step", &Step);
  em::function("outputLength", &OutputLength);
  em::function("outputUnits", &OutputUnits);
  em::function("outputPartEnd", &OutputPartEnd);
  em::function("outputLineCounts", &OutputLineCounts);
  em::function("clearOutput", &ClearOutput);
  em::function("outputUtf8", &OutputUtf8);
  em::function("outputUtf8Length", &OutputUtf8Length);
}
