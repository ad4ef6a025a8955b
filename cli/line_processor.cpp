#include "cli/line_processor.h"

#include "cli/insert_lines.h"
#include "cli/line_transform.h"
#include "cli/rewrite_lines.h"
#include "core/cp1251.h"
#include "core/utf8.h"

namespace slovokrut::cli {
namespace {

class Cp1251Processor : public LineProcessor {
 public:
  explicit Cp1251Processor(std::unique_ptr<LineTransform> transform)
      : transform_(std::move(transform)) {}

  void Process(std::string_view line, std::string& out) override {
    out.assign(line);
    transform_->Apply(out);
  }

 private:
  std::unique_ptr<LineTransform> transform_;
};

// An insertion grows a line by the syllable for every matched letter: the quick way writes the
// lines out in pieces as they grow, where Process holds a whole grown line.
class Cp1251InsertionProcessor : public Cp1251Processor {
 public:
  Cp1251InsertionProcessor(InsertMode mode, std::string syllable)
      : Cp1251Processor(std::make_unique<LineInsertion>(mode, syllable)),
        mode_(mode),
        syllable_(std::move(syllable)) {}

  std::size_t ProcessLines(std::string_view lines, Output& output) override {
    InsertLines(lines, syllable_, mode_, output);
    return lines.size();
  }

 private:
  InsertMode mode_;
  std::string syllable_;
};

class Utf8Processor : public LineProcessor {
 public:
  /// `quick`: whether `transform` changes letters one at a time, so that a LetterRewrite
  /// can do its work.
  Utf8Processor(std::unique_ptr<LineTransform> transform, bool quick)
      : transform_(std::move(transform)) {
    if (quick) {
      rewrite_ = LetterRewrite::For([this](std::string& text) { transform_->Apply(text); });
    }
  }

  void Process(std::string_view line, std::string& out) override {
    Utf8ToCp1251(line, text_);
    transform_->Apply(text_.bytes);
    out.clear();
    Cp1251ToUtf8(text_.bytes, text_.outside, out);
  }

  std::size_t ProcessLines(std::string_view lines, Output& output) override {
    return rewrite_ ? RewriteLines(*rewrite_, lines, output) : 0;
  }

 private:
  std::unique_ptr<LineTransform> transform_;
  std::unique_ptr<LetterRewrite> rewrite_;
  Cp1251Text text_;
};

// In UTF-8 the search works on characters, so that a character outside the code page
// matches only itself.
class Utf8ReplaceProcessor : public LineProcessor {
 public:
  explicit Utf8ReplaceProcessor(LineReplacement<char32_t> replacement)
      : replacement_(std::move(replacement)) {}

  void Process(std::string_view line, std::string& out) override {
    DecodeUtf8(line, text_);
    replacement_.Apply(text_);
    out.clear();
    EncodeUtf8(text_, out);
  }

 private:
  LineReplacement<char32_t> replacement_;
  std::u32string text_;
};

// Code page 1251 of a text the options have found the code page to hold.
std::string Cp1251Of(const std::string& utf8) {
  Cp1251Text text;
  Utf8ToCp1251(utf8, text);
  return std::move(text.bytes);
}

std::unique_ptr<LineTransform> MakeTransform(const Options& options) {
  const Operation& operation = options.mode->operation;
  if (const auto* insert = std::get_if<InsertMode>(&operation)) {
    std::string syllable = Cp1251Of(*options.syllable);
    if (options.decode) return std::make_unique<LineInsertionDecode>(*insert, std::move(syllable));
    return std::make_unique<LineInsertion>(*insert, std::move(syllable));
  }
  if (const auto* substitute = std::get_if<SubstituteMode>(&operation)) {
    return std::make_unique<LineSubstitution>(*substitute, options.decode);
  }
  return std::make_unique<LineByteReplacement>(Cp1251Of(*options.find),
                                               Cp1251Of(*options.replacement));
}

}  // namespace

std::unique_ptr<LineProcessor> MakeLineProcessor(const Options& options, LinePaths paths) {
  const Operation& operation = options.mode->operation;
  if (std::holds_alternative<FindReplace>(operation) && options.encoding == Encoding::Utf8) {
    return std::make_unique<Utf8ReplaceProcessor>(
        LineReplacement<char32_t>(DecodeUtf8(*options.find), DecodeUtf8(*options.replacement)));
  }
  const auto* insert = std::get_if<InsertMode>(&operation);
  if (options.encoding == Encoding::Cp1251) {
    if (insert != nullptr && !options.decode && paths == LinePaths::Quick) {
      return std::make_unique<Cp1251InsertionProcessor>(*insert, Cp1251Of(*options.syllable));
    }
    return std::make_unique<Cp1251Processor>(MakeTransform(options));
  }
  std::unique_ptr<LineTransform> transform = MakeTransform(options);
  // The substitutions and the insertion change each letter on its own; the decoding of the
  // insertion looks at what follows a letter. Find and replace in UTF-8 went its own way above.
  const bool letterByLetter = !(options.decode && insert != nullptr);
  return std::make_unique<Utf8Processor>(std::move(transform),
                                         paths == LinePaths::Quick && letterByLetter);
}

}  // namespace slovokrut::cli
