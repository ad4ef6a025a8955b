#pragma once

// The core's decoding of the syllable insertion, over lines of any length.

#include <string>

#include "cli/line_transform.h"
#include "core/insert_syllable.h"

namespace slovokrut::cli {

class InsertionDecode : public LineTransform {
 public:
  /// `syllable` is code page 1251 text without zero bytes.
  InsertionDecode(InsertMode mode, std::string syllable);

  /// Throws TransformError naming the column of a matched letter that is not followed by
  /// what the insertion puts after it.
  void Apply(std::string& line) override;

 private:
  InsertMode mode_;
  std::string syllable_;
};

}  // namespace slovokrut::cli
