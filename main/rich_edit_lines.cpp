#include "main/rich_edit_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "core/transform_error.h"
#include "main/rich_edit.h"

TRichEditLines::TRichEditLines(TRichEdit& pane) : pane_(pane) {}

const std::vector<TRichEditLines::Row>& TRichEditLines::Rows() const {
  pane_.SettleLayout();
  QTextDocument* document = pane_.document();
  const qreal width = document->pageSize().width();
  if (valid_ && width == width_) return rows_;

  // Asking for the size finishes the document's lazy layout, so every block has its lines.
  document->documentLayout()->documentSize();
  rows_.clear();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QTextLayout* layout = block.layout();
    const int lines = layout != nullptr ? layout->lineCount() : 0;
    if (lines == 0) {
      rows_.push_back({block, 0, block.length() - 1});
      continue;
    }
    for (int i = 0; i < lines; ++i) {
      const QTextLine line = layout->lineAt(i);
      rows_.push_back({block, line.textStart(), line.textLength()});
    }
  }
  valid_ = true;
  width_ = width;
  return rows_;
}

std::size_t TRichEditLines::Count() const {
  const std::vector<Row>& rows = Rows();
  if (rows.empty()) return 0;
  return rows.back().length == 0 ? rows.size() - 1 : rows.size();
}

QString TRichEditLines::Strings(std::size_t index) const {
  const std::vector<Row>& rows = Rows();
  if (index >= rows.size()) return {};
  const Row& row = rows[index];
  QString text = row.block.text().mid(row.start, row.length);
  // A soft line break ends its row the way a paragraph break does.
  if (text.endsWith(QChar::LineSeparator)) text.chop(1);
  return text;
}

void TRichEditLines::Add(const QString& text) {
  TRichEditAppend append(*this);
  append.Add(text);
  append.Flush();
}

TRichEditLines::Copy TRichEditLines::CopyOf(const TRichEditLines& source) const {
  // Into an empty pane every appended line is followed by its break.
  const std::size_t count = source.Count();
  Copy copy;
  for (std::size_t i = 0; i < count; ++i) {
    const QString line = source.Strings(i);
    if (static_cast<std::size_t>(copy.text.size() + line.size()) + 1 > pane_.TextLimit()) {
      copy.complete = false;
      break;
    }
    copy.text += line;
    copy.text += QChar::ParagraphSeparator;
  }
  return copy;
}

void TRichEditLines::Assign(const Copy& copy) {
  // The document's own replacement of its whole text, with no format from what it held.
  pane_.WithScrollBar([&] {
    pane_.document()->setPlainText(copy.text);
    pane_.moveCursor(QTextCursor::End);
  });
  if (!copy.complete) throw LineInsertionError(pane_.TextLimit());
}

TextLimitExceeded LineInsertionError(std::size_t limit) {
  return TextLimitExceeded(
      "RichEdit line insertion error. Поле вывода заполнено: в нём помещается не больше " +
      slovokrut::CharacterCountPhrase(limit) +
      ", и строки, которые уже не вошли, не добавлены; удалите из поля лишний текст или "
      "сократите исходный");
}

TRichEditAppend::TRichEditAppend(TRichEditLines& lines)
    : pane_(lines.pane_), start_(pane_.TextLength()), length_(start_) {
  lastRowEmpty_ = start_ == 0 || pane_.document()->characterAt(static_cast<int>(start_) - 1) ==
                                     QChar::ParagraphSeparator;
}

void TRichEditAppend::Add(const QString& text) {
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

void TRichEditAppend::Flush() {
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

void TRichEditAppend::ShowRow(std::size_t position) {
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
