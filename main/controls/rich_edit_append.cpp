#include "main/controls/rich_edit_append.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

#include "main/controls/line_insertion_error.h"
#include "main/controls/rich_edit.h"

RichEditAppend::RichEditAppend(RichEditLines& lines)
    : pane_(lines.pane_), start_(pane_.TextLength()), length_(start_) {
  lastRowEmpty_ = start_ == 0 || pane_.document()->characterAt(static_cast<int>(start_) - 1) ==
                                     QChar::ParagraphSeparator;
}

void RichEditAppend::Add(const QString& text) {
  const auto size = static_cast<std::size_t>(text.size());
  if (length_ + size + 1 > pane_.TextLimit()) throw LineInsertionError(pane_.TextLimit());
  if (lastRowEmpty_) {
    pending_ += text;
    pending_ += QChar::ParagraphSeparator;
  } else {
    pending_ += QChar::ParagraphSeparator;
    pending_ += text;
    lastRowEmpty_ = text.isEmpty();
  }
  length_ += size + 1;
}

void RichEditAppend::Flush() {
  if (pending_.isEmpty()) return;
  // Every append makes one break; the first makes a paragraph of the plain format, as Add
  // does, and the paragraphs after it take their format from it.
  const qsizetype firstBreak = pending_.indexOf(QChar::ParagraphSeparator);
  pane_.WithScrollBar([&] {
    QTextCursor cursor(pane_.document());
    cursor.movePosition(QTextCursor::End);
    cursor.beginEditBlock();
    if (firstBreak > 0) cursor.insertText(pending_.first(firstBreak), QTextCharFormat());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    if (firstBreak + 1 < pending_.size()) {
      cursor.insertText(pending_.sliced(firstBreak + 1), QTextCharFormat());
    }
    cursor.endEditBlock();
  });
  pending_.clear();
  ShowRow(start_ + (firstBreak == 0 ? 1 : 0));
  start_ = length_;
}

void RichEditAppend::ShowRow(std::size_t position) {
  QTextCursor row(pane_.document());
  row.setPosition(static_cast<int>(position));
  const QRect place = pane_.cursorRect(row);
  if (place.top() >= 0 && place.bottom() <= pane_.viewport()->height()) return;
  // The scroll range follows the layout, which the pane would otherwise finish bit by bit
  // while idle.
  pane_.document()->documentLayout()->documentSize();
  QScrollBar* bar = pane_.verticalScrollBar();
  bar->setValue(bar->value() + place.top());
}
