// The page's view of the core: the modes by their names in the core, and one function per
// kind of button, each taking and giving the boxes' text as JavaScript strings.

#include <emscripten/bind.h>

#include <string>

#include "web/page_commands.h"

namespace {

using slovokrut::InsertMode;
using slovokrut::SubstituteMode;
using slovokrut::web::Direction;
using slovokrut::web::Outcome;

Outcome Insert(InsertMode mode, const std::u16string& syllable, const std::u16string& source,
               Direction direction) {
  return slovokrut::web::Insert(mode, syllable, source, direction);
}

Outcome Substitute(SubstituteMode mode, const std::u16string& source, Direction direction) {
  return slovokrut::web::Substitute(mode, source, direction);
}

Outcome FindAndReplace(const std::u16string& source, const std::u16string& find,
                       const std::u16string& replacement) {
  return slovokrut::web::FindAndReplace(source, find, replacement);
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
  em::value_object<Outcome>("Outcome")
      .field("text", &Outcome::text)
      .field("error", &Outcome::error)
      .field("lines", &Outcome::lines)
      .field("replaced", &Outcome::replaced)
      .field("selectionStart", &Outcome::selectionStart)
      .field("selectionLength", &Outcome::selectionLength);
  em::function("insert", &Insert);
  em::function("substitute", &Substitute);
  em::function("findAndReplace", &FindAndReplace);
}
