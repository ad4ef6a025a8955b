#include "cli/line_mode.h"

#include <memory>
#include <string_view>
#include <variant>

#include "core/find_replace.h"
#include "core/insert_syllable.h"
#include "core/substitute_letters.h"
#include "core/utf8.h"

namespace slovokrut::cli {
namespace {

// The core's loop over one text at a time, its search and its paste kept from one to the next
// (and shared by the function's copies, which hold no copy of their own).
template <typename CharT>
std::function<void(std::basic_string<CharT>&)> Replace(
    const std::basic_string<CharT>& find, const std::basic_string<CharT>& replacement) {
  struct Loop {
    ReplacePlan plan;
    ReplaceBuffer<CharT> buffer;
  };
  const std::shared_ptr<Loop> loop(
      new Loop{PlanFor<CharT>(find, replacement), ReplaceBuffer<CharT>(find, replacement)});
  return
      [loop](std::basic_string<CharT>& text) { ReplaceAllInText(loop->buffer, loop->plan, text); };
}

}  // namespace

LetterRewrite::Transform LineMode(const Options& options) {
  const Operation& operation = options.mode->operation;
  if (const auto* insert = std::get_if<InsertMode>(&operation)) {
    if (options.decode) {
      return [syllable = options.syllableBytes, mode = *insert](std::string& line) {
        line.resize(InsertionDecode(line.data(), line.size(), syllable, mode));
      };
    }
    return [syllable = options.syllableBytes, mode = *insert](std::string& line) {
      InsertSyllable(line, syllable, mode);
    };
  }
  if (const auto* substitute = std::get_if<SubstituteMode>(&operation)) {
    const SubstitutionTable& table =
        options.decode ? InverseTable(*substitute) : TableFor(*substitute);
    return [&table](std::string& line) { SubstituteLetters(line, table); };
  }
  return Replace(options.findBytes, options.replacementBytes);
}

std::function<void(std::u32string&)> CharacterReplace(const Options& options) {
  return Replace(DecodeUtf8(*options.find), DecodeUtf8(*options.replacement));
}

}  // namespace slovokrut::cli
