#pragma once

// The syllable insertion of the core, over lines of any length.

#include <string>

#include "cli/line_transform.h"
#include "core/insert_syllable.h"

namespace slovokrut::cli {

class Insertion : public LineTransform {
 public:
  /// `syllable` is code page 1251 text without zero bytes.
  Insertion(InsertMode mode, std::string syllable);

  void Apply(std::string& line) override;

 private:
  void InsertInPlace(std::string& text) const;

  InsertMode mode_;
  std::string syllable_;
  std::string piece_;
  std::string joined_;
};

}  // namespace slovokrut::cli
