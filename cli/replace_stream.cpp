#include "cli/replace_stream.h"

#include "cli/line_reader.h"
#include "core/text/utf8.h"

namespace slovokrut::cli {
namespace {

ReplacePlan PlanOf(const Options& options) {
  if (options.encoding == Encoding::Cp1251) {
    return PlanFor<char>(options.findBytes, options.replacementBytes);
  }
  return PlanFor<char32_t>(DecodeUtf8(*options.find), DecodeUtf8(*options.replacement));
}

TextBytes BytesOf(const Options& options) {
  return options.encoding == Encoding::Utf8 ? TextBytes::Utf8 : TextBytes::Cp1251;
}

// A find text without a line break is found within a line: what is between two lines' texts
// is a line ending.
bool WithinLines(std::string_view find) { return find.find_first_of("\r\n") == find.npos; }

}  // namespace

// The rest of a long line from the input, checked to be UTF-8 where it must be, its ending
// kept aside. A part is taken from the input only when the next is asked for, and the last
// not before the line is done, so that a refusal meanwhile names this line.
class ReplaceStream::LineParts : public ReplaceSource {
 public:
  LineParts(bool utf8, PieceInput& input, Output& output)
      : utf8_(utf8), input_(input), output_(output) {}

  // The first part, the piece the line starts with.
  std::string_view Start(std::string_view piece, bool continues) { return Take(piece, continues); }

  bool Pull(std::string_view& part) override {
    input_.Consume(pending_);
    pending_ = 0;
    if (ended_) return false;
    bool continues = false;
    if (!input_.NextOfLine(part, continues)) {
      ended_ = true;
      return false;
    }
    part = Take(part, continues);
    return true;
  }

  void Commit(std::string_view text) override { output_.Write(text); }

  bool ended() const { return ended_; }
  std::string_view ending() const { return ending_; }
  // Takes the last part, once the line is done.
  void Done() {
    input_.Consume(pending_);
    pending_ = 0;
  }

 private:
  std::string_view Take(std::string_view part, bool continues) {
    std::string_view text = part;
    if (continues) {
      // A character cut by the end waits for the rest, and a carriage return for what
      // follows it: before a line feed it is the line's ending.
      if (utf8_) text = text.substr(0, WholeUtf8Length(text));
      if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    } else {
      const Line line = SplitLine(part);
      text = line.text;
      ending_ = line.ending;
      ended_ = true;
    }
    if (utf8_) {
      const std::size_t valid = WellFormedUtf8Length(text);
      if (valid < text.size()) {
        input_.Refuse(
            valid, InvalidUtf8(input_.BytesBefore(valid), static_cast<unsigned char>(text[valid])));
      }
    }
    pending_ = continues ? text.size() : part.size();
    return text;
  }

  bool utf8_;
  PieceInput& input_;
  Output& output_;
  std::size_t pending_ = 0;
  bool ended_ = false;
  std::string_view ending_;
};

ReplaceStream::ReplaceStream(const Options& options, std::size_t wholeLine)
    : utf8_(options.encoding == Encoding::Utf8),
      wholeLine_(wholeLine),
      search_(utf8_ ? *options.find : options.findBytes, BytesOf(options)),
      plan_(PlanOf(options)),
      replacement_(utf8_ ? *options.replacement : options.replacementBytes),
      wholePieces_(plan_.leftToRight && WithinLines(utf8_ ? *options.find : options.findBytes)),
      buffer_(search_, replacement_) {}

void ReplaceStream::Feed(std::string_view piece, bool continues, PieceInput& input,
                         Output& output) {
  if (continues) {
    LongLine(piece, input, output);
  } else {
    Lines(piece, input, output);
  }
}

void ReplaceStream::Lines(std::string_view piece, PieceInput& input, Output& output) {
  std::size_t end = piece.size();
  std::size_t invalid = std::string_view::npos;
  if (utf8_) {
    const std::size_t valid = WellFormedUtf8Length(piece);
    if (valid < piece.size()) {
      // The lines before the one that is not UTF-8 are replaced, and it is refused.
      invalid = valid;
      const std::size_t nl = piece.substr(0, valid).rfind('\n');
      end = nl == std::string_view::npos ? 0 : nl + 1;
    }
  }
  if (wholePieces_) {
    // Each line would be what one scan from its left makes of it, and no occurrence goes
    // from a line into the next: one scan over the lines is all their loops.
    ReplaceLeftToRightInto(piece.substr(0, end), search_, replacement_, output);
    end = 0;
  }
  for (std::size_t at = 0; at < end;) {
    // Lines without an occurrence are copied as they are.
    const std::ptrdiff_t found = search_.Find(piece.substr(at, end - at));
    if (found < 0) {
      output.Write(piece.substr(at, end - at));
      break;
    }
    const std::size_t place = at + static_cast<std::size_t>(found);
    const std::size_t nl = piece.substr(0, place).rfind('\n');
    const std::size_t lineStart = nl == std::string_view::npos || nl < at ? at : nl + 1;
    const std::size_t next = piece.find('\n', place);
    const std::size_t lineEnd = next == std::string_view::npos ? end : next + 1;
    output.Write(piece.substr(at, lineStart - at));
    const Line line = SplitLine(piece.substr(lineStart, lineEnd - lineStart));
    WholeLine(line.text, lineStart, input, output);
    output.Write(line.ending);
    at = lineEnd;
  }
  if (invalid != std::string_view::npos) {
    input.Refuse(invalid, InvalidUtf8(input.BytesBefore(invalid),
                                      static_cast<unsigned char>(piece[invalid])));
  }
  input.Consume(piece.size());
}

void ReplaceStream::WholeLine(std::string_view text, std::size_t at, PieceInput& input,
                              Output& output) {
  buffer_.Load(text);
  buffer_.LimitLength(GrowthBound(plan_, buffer_.TextLength(), kInMemoryGrowthMargin));
  try {
    ReplaceAll(buffer_, plan_);
  } catch (const ReplaceStopped& e) {
    input.Refuse(at, e);
  }
  const auto [before, after] = buffer_.Held();
  output.Write(before);
  output.Write(after);
}

void ReplaceStream::LongLine(std::string_view piece, PieceInput& input, Output& output) {
  LineParts parts(utf8_, input, output);
  line_.assign(parts.Start(piece, true));
  // Gathered while it may still end within the bound, to be replaced whole.
  std::string_view part;
  while (line_.size() < wholeLine_ && parts.Pull(part)) line_.append(part);
  if (parts.ended()) {
    WholeLine(line_, 0, input, output);
  } else {
    buffer_.Stream(line_, parts, kKeepBehind, kHeldLimit);
    try {
      ReplaceAll(buffer_, plan_);
    } catch (const ReplaceStopped& e) {
      input.Refuse(0, e);
    }
    const auto [before, after] = buffer_.Held();
    output.Write(before);
    output.Write(after);
    // With nothing to find the loop reads nothing: the rest of the line goes as it is.
    while (parts.Pull(part)) output.Write(part);
  }
  output.Write(parts.ending());
  parts.Done();
}

}  // namespace slovokrut::cli
