#include "cli/input_lines.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "cli/cli_error.h"
#include "cli/line_reader.h"
#include "cli/piece_input.h"
#include "core/text/byte_order_mark.h"
#include "core/text/utf8.h"

namespace slovokrut::cli {

std::string RefusalText(const std::string& name, std::size_t number, const TransformError& e,
                        std::string_view at) {
  const auto* utf8 = dynamic_cast<const InvalidUtf8*>(&e);
  std::string text = name + ": " + RefusalWords(e, number);
  if (utf8 == nullptr) return text;
  if (number == 1 && utf8->offset() == 0) {
    if (const std::optional<Utf16Order> order = Utf16MarkOrder(at)) {
      const bool lowFirst = *order == Utf16Order::LowFirst;
      return text + "; в начале метка UTF-16 (" + (lowFirst ? "FF FE" : "FE FF") +
             "): текст в UTF-16 перекодируйте в UTF-8 (iconv -f UTF-16 -t UTF-8), а текст в "
             "cp1251 читается с -e cp1251";
    }
  }
  return text + "; текст в cp1251 читается с -e cp1251";
}

void TransformInput(int fd, const std::string& name, LineEncoding& encoding, Output& output,
                    std::size_t bufferSize) {
  TransformInput(fd, name, encoding.Stream(), output, bufferSize);
}

void TransformInput(int fd, const std::string& name, PieceStream& stream, Output& output,
                    std::size_t bufferSize) {
  // What a piece leaves for the next must leave room for more after it.
  PieceInput input(fd, name, std::max(bufferSize, 2 * stream.Carry() + 16),
                   stream.CountsCharacters());
  stream.Reset();
  try {
    std::string_view piece;
    bool continues = false;
    while (input.Next(piece, continues)) {
      // A line longer than a piece is held back, so that it is written whole or not at all
      // while the output can hold it.
      if (continues && input.AtLineStart()) output.Hold();
      // The held line ends in this piece: it goes alone, to be let go before the next one.
      if (!continues && output.Holding()) {
        const std::size_t nl = piece.find('\n');
        if (nl != std::string_view::npos) piece = piece.substr(0, nl + 1);
      }
      stream.Feed(piece, continues, input, output);
      if (input.AtLineStart()) output.Release();
    }
    stream.Finish(input, output);
    output.Release();
  } catch (...) {
    // Nothing of a line refused, or cut short by a failure, is written while it is held.
    output.DropHeld();
    throw;
  }
}

}  // namespace slovokrut::cli
