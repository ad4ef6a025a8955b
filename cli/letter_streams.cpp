#include "cli/letter_streams.h"

#include <algorithm>

#include "cli/line_encoding.h"
#include "cli/line_reader.h"
#include "cli/quick_lines.h"
#include "core/text/utf8.h"

namespace slovokrut::cli {
namespace {

// The start of the line that byte `at` of `text` lies in, or 0 when it began before `text`.
std::size_t LineStart(std::string_view text, std::size_t at) {
  const std::size_t nl = text.substr(0, at).rfind('\n');
  return nl == std::string_view::npos ? 0 : nl + 1;
}

[[noreturn]] void RefuseUtf8(std::string_view piece, std::size_t at, const PieceInput& input) {
  input.Refuse(at, InvalidUtf8(input.BytesBefore(at), static_cast<unsigned char>(piece[at])));
}

}  // namespace

void RewriteStream::Feed(std::string_view piece, bool continues, PieceInput& input,
                         Output& output) {
  // A character cut by the end of a part waits for the rest of it.
  const std::string_view whole = continues ? piece.substr(0, WholeUtf8Length(piece)) : piece;
  const std::size_t done = RewriteLines(*rewrite_, whole, output);
  if (done < whole.size())
    RefuseUtf8(piece, done + WellFormedUtf8Length(whole.substr(done)), input);
  input.Consume(whole.size());
}

void SubstituteStream::Feed(std::string_view piece, bool /*continues*/, PieceInput& input,
                            Output& output) {
  SubstituteLetters(piece, output.Reserve(piece.size()), table_);
  output.Commit(piece.size());
  input.Consume(piece.size());
}

void InsertStream::Feed(std::string_view piece, bool /*continues*/, PieceInput& input,
                        Output& output) {
  InsertLines(piece, syllable_, mode_, output);
  input.Consume(piece.size());
}

void DecodeStream::Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) {
  // A character cut by the end of a part waits for the rest of it.
  const std::string_view text =
      utf8_ && continues ? piece.substr(0, WholeUtf8Length(piece)) : piece;
  char* out = output.Reserve(text.size());
  const InsertionDecoder::Step step = decoder_.Decode(text, continues, out);
  std::size_t invalid = step.invalid ? step.done : std::string_view::npos;
  if (step.refused && utf8_) {
    // A line that is not UTF-8 is refused as that, whatever else is wrong in it.
    const std::size_t end = std::min(text.find('\n', step.done), text.size());
    const std::size_t valid = WellFormedUtf8Length(text.substr(step.done, end - step.done));
    if (step.done + valid < end) invalid = step.done + valid;
  }
  if (step.refused || invalid != std::string_view::npos) {
    // Only the lines before the refused one are written.
    const std::size_t at = invalid != std::string_view::npos ? invalid : step.done;
    output.Commit(decoder_.Decode(text.substr(0, LineStart(text, at)), false, out).produced);
    if (invalid != std::string_view::npos) RefuseUtf8(piece, invalid, input);
    input.Refuse(step.done,
                 decoder_.Refusal(text.substr(step.done), input.CharactersBefore(step.done) + 1));
  }
  output.Commit(step.produced);
  input.Consume(step.done);
}

void GeneralStream::Feed(std::string_view piece, bool continues, PieceInput& input,
                         Output& output) {
  if (continues) {
    line_.append(piece);
    input.Consume(piece.size());
    return;
  }
  for (std::size_t at = 0; at < piece.size();) {
    const std::size_t nl = piece.find('\n', at);
    const std::size_t end = nl == std::string_view::npos ? piece.size() : nl + 1;
    std::string_view text = piece.substr(at, end - at);
    if (!line_.empty()) {
      line_.append(text);
      text = line_;
    }
    TransformLine(text, at, input, output);
    at = end;
  }
  input.Consume(piece.size());
}

void GeneralStream::Finish(PieceInput& input, Output& output) {
  if (!line_.empty()) TransformLine(line_, 0, input, output);
}

void GeneralStream::TransformLine(std::string_view text, std::size_t at, PieceInput& input,
                                  Output& output) {
  const Line line = SplitLine(text);
  try {
    encoding_.Process(line.text, result_);
  } catch (const TransformError& e) {
    input.Refuse(at, e);
  }
  output.Write(result_);
  output.Write(line.ending);
  line_.clear();
}

}  // namespace slovokrut::cli
