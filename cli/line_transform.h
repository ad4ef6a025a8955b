#pragma once

#include <string>

namespace slovokrut::cli {

/// One transformation of a line of code page 1251 text, any length, zero bytes included.
class LineTransform {
 public:
  virtual ~LineTransform() = default;

  /// Transforms `line` in place; throws TransformError or LineError for a line the mode
  /// cannot take.
  virtual void Apply(std::string& line) = 0;
};

}  // namespace slovokrut::cli
