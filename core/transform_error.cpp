#include "core/transform_error.h"

namespace slovokrut {

std::string Characters(std::size_t count) {
  const std::size_t lastTwo = count % 100;
  const std::size_t last = count % 10;
  std::string word = "символов";
  if (lastTwo < 11 || lastTwo > 14) {
    if (last == 1) {
      word = "символ";
    } else if (last >= 2 && last <= 4) {
      word = "символа";
    }
  }
  return std::to_string(count) + " " + word;
}

CapacityExceeded::CapacityExceeded(std::size_t length, std::size_t limit)
    : TransformError("после преобразования в строке было бы " + Characters(length) +
                     ", а помещается не больше " + std::to_string(limit)),
      length_(length),
      limit_(limit) {}

}  // namespace slovokrut
