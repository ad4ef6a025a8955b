/*
 * Turns a box's text into the core's bytes, and words the box's place so that ExceptionMessage can
 * put it after a refusal and a space.
 */
#include "main/commands/syllable_text.h"

#include "core/games/syllable_bytes.h"
#include "main/commands/cp1251_edge.h"
#include "main/controls/button.h"
#include "main/controls/label.h"

std::string SyllableText(const QString& text) { return slovokrut::SyllableBytes(ToCp1251(text)); }

QString SyllableBoxPlace(const SyllableBox& syllable) {
  QString where = QStringLiteral("в поле рядом с кнопкой «%1»").arg(syllable.button->text());
  if (syllable.row != nullptr)
    where += QStringLiteral(" под надписью «%1»").arg(syllable.row->text());
  return where;
}
