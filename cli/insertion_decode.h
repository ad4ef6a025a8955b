#pragma once

// The inverse of the syllable insertion: after every matched letter it removes what the
// insertion put there. The insertion scans only the original letters, so with the same mode
// and syllable the inverse is exact.

#include <string>

#include "cli/line_transform.h"
#include "core/insert_syllable.h"

namespace slovokrut::cli {

class InsertionDecode : public LineTransform {
 public:
  /// `syllable` is code page 1251 text without zero bytes.
  InsertionDecode(InsertMode mode, std::string syllable);

  /// Throws LineError naming the column of a matched letter that is not followed by what
  /// the insertion puts after it.
  void Apply(std::string& line) override;

 private:
  InsertMode mode_;
  // What the insertion writes between a matched letter and its repetition.
  std::string between_;
  bool insertsNothing_;
};

}  // namespace slovokrut::cli
