#include "main/syllable_text.h"

#include "core/transform_error.h"
#include "main/cp1251_edge.h"

std::string SyllableText(const QString& text) {
  slovokrut::Cp1251Text syllable = ToCp1251(text);
  if (!syllable.outside.empty()) {
    const char32_t c = syllable.outside.front();
    const QString character = QString::fromUcs4(&c, 1);
    throw slovokrut::TransformError(
        QStringLiteral("Слог «%1» не вставлен: знака «%2» (U+%3) нет в кодовой странице 1251")
            .arg(text, character, QString::number(c, 16).toUpper().rightJustified(4, u'0'))
            .toStdString());
  }
  return std::move(syllable.bytes);
}
