#include "cli/line_processor.h"

#include "cli/cli_error.h"
#include "cli/insertion.h"
#include "cli/insertion_decode.h"
#include "cli/letter_rewrite.h"
#include "cli/replacement.h"
#include "cli/substitution.h"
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

class Utf8Processor : public LineProcessor {
 public:
  /// `quick`: whether `transform` changes letters one at a time, so that a LetterRewrite
  /// can do its work.
  Utf8Processor(std::unique_ptr<LineTransform> transform, bool quick)
      : transform_(std::move(transform)) {
    if (quick) rewrite_ = LetterRewrite::For(*transform_);
  }

  void Process(std::string_view line, std::string& out) override {
    Utf8ToCp1251(line, text_);
    transform_->Apply(text_.bytes);
    out.clear();
    Cp1251ToUtf8(text_.bytes, text_.outside, out);
  }

  std::size_t ProcessLines(std::string_view lines, Output& output) override {
    return rewrite_ ? rewrite_->RewriteLines(lines, output) : 0;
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
  explicit Utf8ReplaceProcessor(Replacement<char32_t> replacement)
      : replacement_(std::move(replacement)) {}

  void Process(std::string_view line, std::string& out) override {
    DecodeUtf8(line, text_);
    replacement_.Apply(text_);
    out.clear();
    EncodeUtf8(text_, out);
  }

 private:
  Replacement<char32_t> replacement_;
  std::u32string text_;
};

std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

// Every text on the command line is UTF-8, whatever the encoding of the files.
void CheckArgument(std::string_view what, const std::string& text) {
  std::u32string characters;
  try {
    DecodeUtf8(text, characters);
  } catch (const InvalidUtf8&) {
    throw UsageError(std::string(what) + " не в UTF-8");
  }
  if (text.find('\n') != std::string::npos) {
    throw UsageError(std::string(what) + " не может содержать перевод строки");
  }
}

// Code page 1251 form of an argument that must be held by the code page.
std::string ToCp1251(std::string_view what, const std::string& text) {
  CheckArgument(what, text);
  Cp1251Text bytes;
  Utf8ToCp1251(text, bytes);
  if (!bytes.outside.empty()) {
    throw UsageError(std::string(what) + " " + Quoted(text) +
                     " содержит символ, которого нет в кодовой странице 1251");
  }
  return std::move(bytes.bytes);
}

std::unique_ptr<LineTransform> MakeTransform(const Options& options) {
  const Mode& mode = *options.mode;
  switch (mode.family) {
    case ModeFamily::Insertion: {
      std::string syllable = ToCp1251("слог", *options.syllable);
      if (options.decode) {
        return std::make_unique<InsertionDecode>(mode.insertMode, std::move(syllable));
      }
      return std::make_unique<Insertion>(mode.insertMode, std::move(syllable));
    }
    case ModeFamily::Substitution:
      return std::make_unique<Substitution>(mode.substituteMode, options.decode);
    case ModeFamily::Replace:
      return std::make_unique<ByteReplacement>(ToCp1251("искомый текст", *options.find),
                                               ToCp1251("замена", *options.replacement));
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<LineProcessor> MakeLineProcessor(const Options& options, LinePaths paths) {
  if (options.mode->family == ModeFamily::Replace && options.encoding == Encoding::Utf8) {
    CheckArgument("искомый текст", *options.find);
    CheckArgument("замена", *options.replacement);
    std::u32string find;
    std::u32string replacement;
    DecodeUtf8(*options.find, find);
    DecodeUtf8(*options.replacement, replacement);
    return std::make_unique<Utf8ReplaceProcessor>(
        Replacement<char32_t>(std::move(find), std::move(replacement)));
  }
  std::unique_ptr<LineTransform> transform = MakeTransform(options);
  if (options.encoding == Encoding::Cp1251) {
    return std::make_unique<Cp1251Processor>(std::move(transform));
  }
  // The substitutions and the insertion change each letter on its own; the decoding of the
  // insertion looks at what follows a letter.
  const bool letterByLetter = options.mode->family == ModeFamily::Substitution ||
                              (options.mode->family == ModeFamily::Insertion && !options.decode);
  return std::make_unique<Utf8Processor>(std::move(transform),
                                         paths == LinePaths::Quick && letterByLetter);
}

}  // namespace slovokrut::cli
