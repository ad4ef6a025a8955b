#pragma once

// Find and replace through the pieces of an input, on its bytes as they are (UTF-8 or code
// page 1251). A line is replaced as the text the loop of find_replace.h works on: whole,
// with the same budget and bound as a text in memory, when it is at most kWholeLine bytes;
// a longer one is read as the loop searches it and written out behind it, kKeepBehind bytes
// before the search kept within the loop's reach.

#include <cstddef>
#include <string>

#include "cli/options.h"
#include "cli/piece_stream.h"
#include "core/search/byte_replace.h"
#include "core/search/find_replace.h"

namespace slovokrut::cli {

class ReplaceStream : public PieceStream {
 public:
  /// The find and replace of `options` in its encoding; `wholeLine`: the longest line
  /// replaced whole.
  explicit ReplaceStream(const Options& options, std::size_t wholeLine = kWholeLine);

  void Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) override;

  static constexpr std::size_t kWholeLine = std::size_t{1} << 22;
  static constexpr std::size_t kKeepBehind = std::size_t{1} << 16;
  /// Characters a long line's held text may grow to before the loop gives up.
  static constexpr std::size_t kHeldLimit = std::size_t{1} << 23;

 private:
  class LineParts;

  // Whole lines, `piece`, checked to be UTF-8 where they must be.
  void Lines(std::string_view piece, PieceInput& input, Output& output);
  // Replaces in the whole line `text`, which starts at byte `at` of what is left of the
  // input's piece, into `output`.
  void WholeLine(std::string_view text, std::size_t at, PieceInput& input, Output& output);
  // A line longer than the piece that starts it.
  void LongLine(std::string_view piece, PieceInput& input, Output& output);

  bool utf8_;
  std::size_t wholeLine_;
  CaseBlindBytes search_;
  ReplacePlan plan_;
  std::string replacement_;
  // Whole lines are replaced by one scan over the piece that holds them.
  bool wholePieces_;
  ByteReplaceBuffer buffer_;
  std::string line_;
};

}  // namespace slovokrut::cli
