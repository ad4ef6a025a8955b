#include "main/syllable_text.h"

#include "core/transform_error.h"
#include "main/button.h"
#include "main/cp1251_edge.h"
#include "main/edit.h"
#include "main/label.h"

namespace {

// A syllable far past the limit is shown by its start, so that the message stays readable.
constexpr qsizetype kShownCharacters = 40;

}  // namespace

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

QString SyllableTooLongText(const SyllableBox& syllable, std::size_t limit) {
  QString text = syllable.box->text();
  if (text.size() > kShownCharacters) text = text.left(kShownCharacters) + u'…';
  QString where = QStringLiteral("в поле рядом с кнопкой «%1»").arg(syllable.button->text());
  if (syllable.row != nullptr)
    where += QStringLiteral(" под надписью «%1»").arg(syllable.row->text());
  return QStringLiteral("Слог «%1» длиннее %2: укоротите его %3")
      .arg(text, QString::fromStdString(slovokrut::CharacterCountPhrase(limit)), where);
}
