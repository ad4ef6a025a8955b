#include "web/page_commands.h"

#include <algorithm>
#include <functional>
#include <string>

#include "core/games/letter_rewrite.h"
#include "core/games/syllable_bytes.h"
#include "core/search/find_replace.h"
#include "core/text/checked_size.h"
#include "core/text/cp1251.h"
#include "core/text/utf8.h"

namespace slovokrut::web {
namespace {

template <typename View>
std::size_t CountLines(View text) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

using ByteTransform = std::function<void(std::string& text)>;

// The transformation in code page 1251 and back, or straight through the UTF-16 text by its
// LetterRewrite where it has one.
class Transformation : public Command {
 public:
  Transformation(ByteTransform transform, std::unique_ptr<LetterRewrite> rewrite)
      : transform_(std::move(transform)), rewrite_(std::move(rewrite)) {}

 protected:
  void Transform(std::u16string_view lines, std::u16string& out) override {
    if (rewrite_) {
      const std::size_t old = out.size();
      ResizeText(out, SizeSum(old, rewrite_->Utf16Room(lines)));
      out.resize(old + rewrite_->RewriteUtf16(lines, out.data() + old));
      return;
    }
    Cp1251Text text = EncodeCp1251(lines);
    transform_(text.bytes);
    out += DecodeCp1251(text.bytes, text.outside);
  }

 private:
  ByteTransform transform_;
  std::unique_ptr<LetterRewrite> rewrite_;
};

// InsertionDecode over whole lines, whose line breaks are no letters and pass; a refusal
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

class Replacement : public Command {
 public:
  Replacement(std::u16string_view find, std::u16string_view replacement)
      : plan_(PlanFor(find, replacement)),
        // The page pastes the replacement itself, never the clipboard: an empty one deletes.
        buffer_(find, std::u16string(replacement)) {}

 protected:
  void Transform(std::u16string_view lines, std::u16string& out) override {
    text_.assign(lines);
    std::size_t passes = 0;
    try {
      passes = ReplaceAllInText(buffer_, plan_, text_);
    } catch (const ReplaceStopped& e) {
      // The occurrence the loop stopped at is selected; its line is the refusal's place.
      const auto [before, after] = buffer_.Text().Pieces(0, buffer_.SelectionStart());
      throw TransformError(e.what(), CountLines(before) + CountLines(after) + 1);
    }
    if (passes != 0) {
      replaced_ += passes;
      caret_ = Written(out) + buffer_.SelectionStart();
    }
    out += text_;
  }

 private:
  ReplacePlan plan_;
  ReplaceBuffer<char16_t> buffer_;
  std::u16string text_;
};

}  // namespace

std::unique_ptr<Command> Command::Insert(InsertMode mode, std::u16string_view syllable,
                                         Direction direction, Paths paths) {
  std::string bytes = SyllableBytes(EncodeCp1251(syllable));
  const bool decode = direction == Direction::Decode;
  std::unique_ptr<LetterRewrite> rewrite =
      paths == Paths::Quick ? LetterRewrite::ForInsertion(mode, bytes, decode) : nullptr;
  if (decode) {
    return std::make_unique<Transformation>(
        [bytes, mode](std::string& text) { Decoded(text, bytes, mode); }, std::move(rewrite));
  }
  return std::make_unique<Transformation>(
      [bytes, mode](std::string& text) { InsertSyllable(text, bytes, mode); }, std::move(rewrite));
}

std::unique_ptr<Command> Command::Substitute(SubstituteMode mode, Direction direction,
                                             Paths paths) {
  const SubstitutionTable& table =
      direction == Direction::Encode ? TableFor(mode) : InverseTable(mode);
  return std::make_unique<Transformation>(
      [&table](std::string& text) { SubstituteLetters(text, table); },
      paths == Paths::Quick ? LetterRewrite::ForSubstitution(table) : nullptr);
}

std::unique_ptr<Command> Command::FindAndReplace(std::u16string_view find,
                                                 std::u16string_view replacement) {
  return std::make_unique<Replacement>(find, replacement);
}

std::size_t Command::Run(std::u16string_view source, std::size_t from, std::size_t units,
                         std::u16string& out) {
  if (from >= source.size()) return source.size();
  // To the end of the line in which the stretch ends.
  const std::size_t last = from + std::min(std::max<std::size_t>(units, 1), source.size() - from);
  const std::size_t lineEnd = source.find(u'\n', last - 1);
  const std::size_t end = lineEnd == std::u16string_view::npos ? source.size() : lineEnd + 1;
  const std::u16string_view lines = source.substr(from, end - from);
  runStart_ = out.size();
  try {
    Transform(lines, out);
  } catch (const TransformError& e) {
    // A refusal of the whole text, out of memory, has no line of its own.
    if (e.line() == 0) throw;
    throw TransformError(e.what(), lines_ + e.line(), e.column());
  }
  written_ += out.size() - runStart_;
  runStart_ = out.size();
  lines_ += CountLines(lines) + (lines.back() != u'\n');
  return end;
}

}  // namespace slovokrut::web
