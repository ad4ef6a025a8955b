#pragma once

// The ways through pieces for the modes that change a letter at a time, and for their
// decoding: none of them needs more of a line than the piece in front of it, but for a
// character or a letter's insertion cut by the piece's end. And the general way, line by
// line through code page 1251 (or characters) and back, which the quick ones are tested
// against.

#include <memory>
#include <optional>
#include <string>

#include "cli/piece_stream.h"
#include "core/games/insert_syllable.h"
#include "core/games/insertion_decoder.h"
#include "core/games/letter_rewrite.h"
#include "core/games/substitute_letters.h"

namespace slovokrut::cli {

class LineEncoding;

/// UTF-8 through the core's rewrite: the substitutions and the insertions.
class RewriteStream : public PieceStream {
 public:
  explicit RewriteStream(std::unique_ptr<LetterRewrite> rewrite) : rewrite_(std::move(rewrite)) {}
  void Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) override;

 private:
  std::unique_ptr<LetterRewrite> rewrite_;
};

/// Code page 1251 through a substitution's table.
class SubstituteStream : public PieceStream {
 public:
  explicit SubstituteStream(const SubstitutionTable& table) : table_(table) {}
  void Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) override;

 private:
  const SubstitutionTable& table_;
};

/// Code page 1251 through the insertion.
class InsertStream : public PieceStream {
 public:
  InsertStream(std::string syllable, InsertMode mode)
      : syllable_(std::move(syllable)), mode_(mode) {}
  void Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) override;

 private:
  std::string syllable_;
  InsertMode mode_;
};

/// The insertion undone, in UTF-8 or code page 1251 as the text is.
class DecodeStream : public PieceStream {
 public:
  DecodeStream(const std::string& syllable, InsertMode mode, TextBytes bytes)
      : decoder_(syllable, mode, bytes), utf8_(bytes == TextBytes::Utf8) {}
  void Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) override;
  std::size_t Carry() const override { return decoder_.Carry() + 4; }
  bool CountsCharacters() const override { return utf8_; }

 private:
  InsertionDecoder decoder_;
  bool utf8_;
};

/// Whole lines, a long one gathered first, each through LineEncoding::Process.
class GeneralStream : public PieceStream {
 public:
  explicit GeneralStream(LineEncoding& encoding) : encoding_(encoding) {}
  void Feed(std::string_view piece, bool continues, PieceInput& input, Output& output) override;
  void Reset() override { line_.clear(); }
  void Finish(PieceInput& input, Output& output) override;

 private:
  // Transforms `text`, a line with its ending, whose start is byte `at` of what is left of
  // the input's piece.
  void TransformLine(std::string_view text, std::size_t at, PieceInput& input, Output& output);

  LineEncoding& encoding_;
  std::string line_;
  std::string result_;
};

}  // namespace slovokrut::cli
