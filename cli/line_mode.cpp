#include "cli/line_mode.h"

#include <memory>
#include <string_view>
#include <variant>

#include "core/games/insert_syllable.h"
#include "core/games/substitute_letters.h"
#include "core/search/find_replace.h"
#include "core/text/utf8.h"

namespace slovokrut::cli {
namespace {

// The core's loop, its search and its paste kept from one text to the next.
template <typename CharT>
struct ReplaceLoop {
  ReplacePlan plan;
  ReplaceBuffer<CharT> buffer;
};

// Kept out of line: the search inlined into the function's own call runs slower by a tenth.
template <typename CharT>
[[gnu::noinline]] void ReplaceIn(ReplaceLoop<CharT>& loop, std::basic_string<CharT>& text) {
  ReplaceAllInText(loop.buffer, loop.plan, text);
}

// The function's copies share the one loop.
template <typename CharT>
std::function<void(std::basic_string<CharT>&)> Replace(
    const std::basic_string<CharT>& find, const std::basic_string<CharT>& replacement) {
  const std::shared_ptr<ReplaceLoop<CharT>> loop(new ReplaceLoop<CharT>{
      PlanFor<CharT>(find, replacement), ReplaceBuffer<CharT>(find, replacement)});
  return [loop](std::basic_string<CharT>& text) { ReplaceIn(*loop, text); };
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
