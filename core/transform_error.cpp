/*
 * Puts the core's refusals into Russian words. The constructors word only what is wrong;
 * RefusalWords later sets the place before it, from the line its caller passes and the byte or
 * column the exception carries.
 */
#include "core/transform_error.h"

#include "core/russian_count.h"
#include "core/utf8.h"

namespace slovokrut {

std::string CharacterCountPhrase(std::size_t count) {
  return std::to_string(count) + " " +
         std::string(CountForm(count, "символ", "символа", "символов"));
}

std::string RefusalWords(const TransformError& e, std::size_t line) {
  // Without a line the column or byte is left out too, since it is only ever shown after the line.
  if (line == 0) return e.what();
  std::string words = "строка " + std::to_string(line);
  // A text that is not UTF-8 has no characters to count past the fault: its byte is named.
  if (const auto* utf8 = dynamic_cast<const InvalidUtf8*>(&e)) {
    // The offset counts from 0 and the place shown from 1: offset 4 reads «байт 5».
    words += ", байт " + std::to_string(utf8->offset() + 1);
  } else if (e.column() != 0) {
    words += ", столбец " + std::to_string(e.column());
  }
  return words + ": " + e.what();
}

namespace {

std::string CapacityMessage(CapacityExceeded::Text text, std::size_t length, std::size_t limit) {
  std::string what;
  switch (text) {
    case CapacityExceeded::Text::Line:
      // «в ней» refers back to the «строка N: » that RefusalWords puts in front.
      what = "в ней ";
      break;
    case CapacityExceeded::Text::Result:
      what = "после преобразования в строке было бы ";
      break;
    case CapacityExceeded::Text::Syllable:
      what = "в слоге ";
      break;
  }
  // A length of 21 reads «21 символ», 512 reads «512 символов».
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
