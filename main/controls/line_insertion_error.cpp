/*
 * Builds but does not throw the error for lines a full pane refused, wording the limit as a count
 * of characters.
 */
#include "main/controls/line_insertion_error.h"

#include "core/words/transform_error.h"

TextLimitExceeded LineInsertionError(std::size_t limit) {
  return TextLimitExceeded(
      "RichEdit line insertion error. Поле вывода заполнено: в нём помещается не больше " +
      slovokrut::CharacterCountPhrase(limit) +
      ", и строки, которые уже не вошли, не добавлены; удалите из поля лишний текст или "
      "сократите исходный");
}
