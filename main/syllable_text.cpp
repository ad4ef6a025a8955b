/*
 * Turns the text of an edit box into the bytes the core takes for a syllable, and words the
 * Russian message for a syllable over the limit.
 */
#include "main/syllable_text.h"

#include "core/syllable_bytes.h"
#include "core/transform_error.h"
#include "main/button.h"
#include "main/cp1251_edge.h"
#include "main/edit.h"
#include "main/label.h"

namespace {

// A syllable far past the limit is shown by its start, so that the message stays readable.
constexpr qsizetype kShownCharacters = 40;

}  // namespace

std::string SyllableText(const QString& text) { return slovokrut::SyllableBytes(ToCp1251(text)); }

QString SyllableTooLongText(const SyllableBox& syllable, std::size_t limit) {
  QString text = syllable.box->text();
  if (text.size() > kShownCharacters) text = text.left(kShownCharacters) + u'…';
  QString where = QStringLiteral("в поле рядом с кнопкой «%1»").arg(syllable.button->text());
  if (syllable.row != nullptr)
    where += QStringLiteral(" под надписью «%1»").arg(syllable.row->text());
  // The many-argument arg fills the markers in one pass, so a «%2» typed into the syllable stays
  // as typed.
  return QStringLiteral("Слог «%1» длиннее %2: укоротите его %3")
      .arg(text, QString::fromStdString(slovokrut::CharacterCountPhrase(limit)), where);
}
