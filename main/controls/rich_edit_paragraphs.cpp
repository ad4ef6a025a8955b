/*
 * Walks the document's blocks in order, splitting those that hold soft breaks.
 */
#include "main/controls/rich_edit_paragraphs.h"

#include <QTextBlock>
#include <QTextDocument>

QStringList Paragraphs(const QTextDocument& document) {
  QStringList paragraphs;
  paragraphs.reserve(document.blockCount());
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    if (!text.contains(QChar::LineSeparator)) {
      paragraphs << text;
      continue;
    }
    paragraphs << text.split(QChar::LineSeparator);
  }
  // At most one empty entry goes: "a", "", "" becomes "a", "", and an empty document gives an
  // empty list.
  if (!paragraphs.isEmpty() && paragraphs.back().isEmpty()) paragraphs.removeLast();
  return paragraphs;
}
