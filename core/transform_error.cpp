#include "core/transform_error.h"

namespace slovokrut {

std::string CharacterCountPhrase(std::size_t count) {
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

namespace {

std::string CapacityMessage(CapacityExceeded::Text text, std::size_t length, std::size_t limit) {
  std::string what;
  switch (text) {
    case CapacityExceeded::Text::Line:
      what = "в ней ";
      break;
    case CapacityExceeded::Text::Result:
      what = "после преобразования в строке было бы ";
      break;
    case CapacityExceeded::Text::Syllable:
      what = "в слоге ";
      break;
  }
  return what + CharacterCountPhrase(length) + ", а помещается не больше " + std::to_string(limit);
}

}  // namespace

OutOfMemory::OutOfMemory() : TransformError("не хватает памяти для такого длинного текста") {}

CapacityExceeded::CapacityExceeded(Text text, std::size_t length, std::size_t limit,
                                   std::size_t line)
    : TransformError(CapacityMessage(text, length, limit), line),
      text_(text),
      length_(length),
      limit_(limit) {}

}  // namespace slovokrut
