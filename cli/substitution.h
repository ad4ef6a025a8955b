#pragma once

// The core's letter substitution, forwards or backwards.

#include <string>

#include "cli/line_transform.h"
#include "core/substitute_letters.h"

namespace slovokrut::cli {

class Substitution : public LineTransform {
 public:
  Substitution(SubstituteMode mode, bool inverse);

  void Apply(std::string& line) override;

 private:
  SubstitutionTable table_;
};

}  // namespace slovokrut::cli
