#include "cli/line_encoding.h"

#include <variant>

#include "cli/line_mode.h"
#include "cli/quick_lines.h"
#include "core/utf8.h"

namespace slovokrut::cli {

LineEncoding::LineEncoding(const Options& options, Paths paths)
    : encoding_(options.encoding), syllable_(options.syllableBytes) {
  const Operation& operation = options.mode->operation;
  if (std::holds_alternative<FindReplace>(operation) && encoding_ == Encoding::Utf8) {
    characterReplace_ = CharacterReplace(options);
    return;
  }
  mode_ = LineMode(options);
  const auto* insert = std::get_if<InsertMode>(&operation);
  const auto* substitute = std::get_if<SubstituteMode>(&operation);
  if (encoding_ == Encoding::Cp1251) {
    // A substitution takes whole pieces through its table, whatever lines they hold; an
    // insertion grows a line by the syllable for every matched letter, and the quick way
    // writes it out in pieces as it grows, where Process holds a whole grown line.
    if (insert != nullptr && LetterRewrite::HasQuickInsertion(options.decode, paths)) {
      quickInsertion_ = *insert;
    }
    if (substitute != nullptr && paths == Paths::Quick) {
      quickTable_.emplace(options.decode ? InverseTable(*substitute) : TableFor(*substitute));
    }
    return;
  }
  if (insert != nullptr) {
    rewrite_ = LetterRewrite::ForInsertion(*insert, syllable_, options.decode, paths);
  } else if (substitute != nullptr) {
    rewrite_ = LetterRewrite::ForSubstitution(
        options.decode ? InverseTable(*substitute) : TableFor(*substitute), paths);
  }
}

void LineEncoding::Process(std::string_view line, std::string& out) {
  if (encoding_ == Encoding::Cp1251) {
    out.assign(line);
    mode_(out);
    return;
  }
  out.clear();
  if (characterReplace_) {
    DecodeUtf8(line, characters_);
    characterReplace_(characters_);
    EncodeUtf8(characters_, out);
    return;
  }
  Utf8ToCp1251(line, text_);
  mode_(text_.bytes);
  Cp1251ToUtf8(text_.bytes, text_.outside, out);
}

std::size_t LineEncoding::ProcessLines(std::string_view lines, Output& output) {
  if (rewrite_) return RewriteLines(*rewrite_, lines, output);
  if (quickTable_) {
    SubstituteLines(lines, *quickTable_, output);
    return lines.size();
  }
  if (!quickInsertion_) return 0;
  InsertLines(lines, syllable_, *quickInsertion_, output);
  return lines.size();
}

}  // namespace slovokrut::cli
