#pragma once

// The core's transformations over the command line's lines, code page 1251 text of any length
// with zero bytes included, behind the one interface the line loop calls.

#include <string>

#include "core/find_replace.h"
#include "core/insert_syllable.h"
#include "core/substitute_letters.h"

namespace slovokrut::cli {

class LineTransform {
 public:
  virtual ~LineTransform() = default;

  /// Transforms `line` in place; throws TransformError for a line the mode cannot take.
  virtual void Apply(std::string& line) = 0;
};

/// InsertSyllable; `syllable` is code page 1251 text without zero bytes.
class LineInsertion : public LineTransform {
 public:
  LineInsertion(InsertMode mode, std::string syllable);

  void Apply(std::string& line) override;

 private:
  InsertMode mode_;
  std::string syllable_;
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

/// Find and replace over one text with the core's loop: code page 1251 bytes, or characters
/// for UTF-8 input, where a character outside the code page matches only itself. Throws
/// ReplaceStopped when the loop gives up on a replacement that keeps making occurrences.
template <typename CharT>
class LineReplacement {
 public:
  LineReplacement(std::basic_string<CharT> find, std::basic_string<CharT> replacement);

  void Apply(std::basic_string<CharT>& text);

 private:
  ReplacePlan plan_;
  ReplaceBuffer<CharT> buffer_;
};

extern template class LineReplacement<char>;
extern template class LineReplacement<char32_t>;

/// LineReplacement over code page 1251 lines.
class LineByteReplacement : public LineTransform {
 public:
  LineByteReplacement(std::string find, std::string replacement)
      : replacement_(std::move(find), std::move(replacement)) {}

  void Apply(std::string& line) override { replacement_.Apply(line); }

 private:
  LineReplacement<char> replacement_;
};

}  // namespace slovokrut::cli
