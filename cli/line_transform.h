#pragma once

// The core's transformations over the command line's lines: code page 1251 text of any length,
// zero bytes included, where the core's own routines work on zero-terminated buffers.

#include <string>

#include "core/insert_syllable.h"
#include "core/substitute_letters.h"

namespace slovokrut::cli {

class LineTransform {
 public:
  virtual ~LineTransform() = default;

  /// Transforms `line` in place; throws TransformError or LineError for a line the mode
  /// cannot take.
  virtual void Apply(std::string& line) = 0;
};

/// InsertSyllable; `syllable` is code page 1251 text without zero bytes.
class LineInsertion : public LineTransform {
 public:
  LineInsertion(InsertMode mode, std::string syllable);

  void Apply(std::string& line) override;

 private:
  void InsertInPlace(std::string& text) const;

  InsertMode mode_;
  std::string syllable_;
  std::string piece_;
  std::string joined_;
};

/// InsertionDecode; `syllable` is code page 1251 text without zero bytes.
class LineInsertionDecode : public LineTransform {
 public:
  LineInsertionDecode(InsertMode mode, std::string syllable);

  void Apply(std::string& line) override;

 private:
  InsertMode mode_;
  std::string syllable_;
};

/// SubstituteLetters' table, or its InverseTable.
class LineSubstitution : public LineTransform {
 public:
  LineSubstitution(SubstituteMode mode, bool inverse);

  void Apply(std::string& line) override;

 private:
  SubstitutionTable table_;
};

}  // namespace slovokrut::cli
