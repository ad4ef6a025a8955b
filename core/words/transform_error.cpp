#include "core/words/transform_error.h"

#include "core/text/utf8.h"
#include "core/words/russian_count.h"

namespace slovokrut {

std::string CharacterCountPhrase(std::size_t count) {
  return std::to_string(count) + " " +
         std::string(CountForm(count, "символ", "символа", "символов"));
}

std::string RefusalWords(const TransformError& e, std::size_t line) {
  if (line == 0) return e.what();
  std::string words = "строка " + std::to_string(line);
  // A text that is not UTF-8 has no characters to count past the fault: its byte is named.
  if (const auto* utf8 = dynamic_cast<const InvalidUtf8*>(&e)) {
    words += ", байт " + std::to_string(utf8->offset() + 1);
  } else if (e.column() != 0) {
    words += ", столбец " + std::to_string(e.column());
  }
  return words + ": " + e.what();
}

OutOfMemory::OutOfMemory() : TransformError("не хватает памяти для такого длинного текста") {}

}  // namespace slovokrut
