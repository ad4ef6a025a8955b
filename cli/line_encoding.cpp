/*
 * Picks, once for a set of options, how the pieces of an input are transformed: a stream working
 * on the input's own bytes where one can be built, otherwise a GeneralStream that hands its lines
 * back to Process. The constructor prepares the whole-line function before it chooses a stream, so
 * Process can be called whichever stream was taken. Process reuses the object's buffers, so one
 * object serves one line at a time.
 */
#include "cli/line_encoding.h"

#include <variant>

#include "cli/letter_streams.h"
#include "cli/line_mode.h"
#include "cli/replace_stream.h"
#include "core/text/utf8.h"

namespace slovokrut::cli {
namespace {

// Null sends the constructor to the general way. Only an insertion or a substitution in UTF-8 can
// give null, when LetterRewrite returns no rewrite for it.
std::unique_ptr<PieceStream> QuickStream(const Options& options) {
  const Operation& operation = options.mode->operation;
  const bool utf8 = options.encoding == Encoding::Utf8;
  const TextBytes bytes = utf8 ? TextBytes::Utf8 : TextBytes::Cp1251;
  if (std::holds_alternative<FindReplace>(operation)) {
    return std::make_unique<ReplaceStream>(options);
  }
  if (const auto* insert = std::get_if<InsertMode>(&operation)) {
    if (options.decode)
      return std::make_unique<DecodeStream>(options.syllableBytes, *insert, bytes);
    if (!utf8) return std::make_unique<InsertStream>(options.syllableBytes, *insert);
    if (auto rewrite = LetterRewrite::ForInsertion(*insert, options.syllableBytes, false)) {
      return std::make_unique<RewriteStream>(std::move(rewrite));
    }
    return nullptr;
  }
  // std::get throws for the guess, so the mode must have been resolved to a real operation before
  // this point.
  const auto substitute = std::get<SubstituteMode>(operation);
  const SubstitutionTable& table = options.decode ? InverseTable(substitute) : TableFor(substitute);
  if (!utf8) return std::make_unique<SubstituteStream>(table);
  if (auto rewrite = LetterRewrite::ForSubstitution(table)) {
    return std::make_unique<RewriteStream>(std::move(rewrite));
  }
  return nullptr;
}

}  // namespace

LineEncoding::LineEncoding(const Options& options, Paths paths) : encoding_(options.encoding) {
  if (std::holds_alternative<FindReplace>(options.mode->operation) && encoding_ == Encoding::Utf8) {
    characterReplace_ = CharacterReplace(options);
  } else {
    mode_ = LineMode(options);
  }
  if (paths == Paths::Quick) stream_ = QuickStream(options);
  if (!stream_) {
    // The stream keeps a reference to this object, which must therefore stay at its address while
    // the stream is in use.
    stream_ = std::make_unique<GeneralStream>(*this);
    quick_ = false;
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

}  // namespace slovokrut::cli
