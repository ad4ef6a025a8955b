#pragma once

// The core's letter substitution, forwards or backwards.

#include <string>

#include "cli/line_transform.h"
#include "core/substitute_letters.h"

namespace slovokrut::cli {

/// The table that undoes `table`. A letter with two sources goes back to itself when it is
/// one of them (under the pair swap Е comes from Е and from Э, and goes back to Е).
SubstitutionTable InverseTable(const SubstitutionTable& table);

class Substitution : public LineTransform {
 public:
  Substitution(SubstituteMode mode, bool inverse);

  void Apply(std::string& line) override;

 private:
  SubstitutionTable table_;
};

}  // namespace slovokrut::cli
