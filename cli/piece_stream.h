#pragma once

// The mode's way through the pieces of an input (piece_input.h): each takes what it can of a
// piece into the output, and leaves in the input what must wait for what follows it (a
// character cut by the piece's end, a letter whose insertion runs on into the next piece).

#include <cstddef>
#include <string_view>

#include "cli/output.h"
#include "cli/piece_input.h"

namespace slovokrut::cli {

class PieceStream {
 public:
  virtual ~PieceStream() = default;

  /// Transforms the `piece` the input just gave (whole lines, or a part of one that
  /// `continues`) into `output` and consumes from the input what is done with, all of it
  /// but for at most Carry() bytes at the end of a part that continues. Throws InputError
  /// through the input's Refuse for a text the mode refuses; the whole lines before it are
  /// in `output` then.
  virtual void Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) = 0;

  /// Before the first piece of an input: forgets anything a refused input left.
  virtual void Reset() {}

  /// After the last piece: writes what is still held of a last line.
  virtual void Finish(PieceInput& /*input*/, Output& /*output*/) {}

  /// Bytes at most that a Feed leaves in the input.
  virtual std::size_t Carry() const { return 4; }

  /// Whether a column in a message counts UTF-8 characters rather than bytes.
  virtual bool CountsCharacters() const { return false; }
};

}  // namespace slovokrut::cli
