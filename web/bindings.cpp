// The page's view of the core: the modes by their names in the core, and one function per
// kind of button. The source text and the result are long and move through the core's memory
// as UTF-16, written and read there by the page's script (sourceUnits, resultUnits): a unit
// at a time into a typed array and out again through a TextDecoder, quicker for a long text
// than embind's strings. The short texts of the small boxes are embind strings.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cstdint>
#include <string>

#include "web/page_commands.h"

namespace {

using slovokrut::InsertMode;
using slovokrut::SubstituteMode;
using slovokrut::web::Direction;
using slovokrut::web::Outcome;
using slovokrut::web::Reply;

std::u16string source;
Outcome last;

emscripten::val Units(std::u16string& text) {
  return emscripten::val(
      emscripten::typed_memory_view(text.size(), reinterpret_cast<std::uint16_t*>(text.data())));
}

/// Room for a source text of `length` units, to be filled before the command that reads it;
/// valid until the core next allocates memory.
emscripten::val SourceUnits(std::size_t length) {
  source.resize(length);
  return Units(source);
}

/// The last outcome's text; valid until the core next allocates memory.
emscripten::val ResultUnits() { return Units(last.text); }

/// Keeps the outcome's text for resultUnits and hands the page the rest, as embind copies it.
Reply Keep(Outcome outcome) {
  last = std::move(outcome);
  return last;
}

Reply Insert(InsertMode mode, const std::u16string& syllable, Direction direction) {
  return Keep(slovokrut::web::Insert(mode, syllable, source, direction));
}

Reply Substitute(SubstituteMode mode, Direction direction) {
  return Keep(slovokrut::web::Substitute(mode, source, direction));
}

Reply FindAndReplace(const std::u16string& find, const std::u16string& replacement) {
  return Keep(slovokrut::web::FindAndReplace(source, find, replacement));
}

Reply Guess() { return Keep(slovokrut::web::Guess(source)); }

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
  em::value_object<Reply>("Reply")
      .field("error", &Reply::error)
      .field("lines", &Reply::lines)
      .field("replaced", &Reply::replaced)
      .field("selectionStart", &Reply::selectionStart)
      .field("selectionLength", &Reply::selectionLength)
      .field("verdict", &Reply::verdict);
  em::function("sourceUnits", &SourceUnits);
  em::function("resultUnits", &ResultUnits);
  em::function("insert", &Insert);
  em::function("substitute", &Substitute);
  em::function("findAndReplace", &FindAndReplace);
  em::function("guess", &Guess);
}
