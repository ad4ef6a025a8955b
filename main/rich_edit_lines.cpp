#include "main/rich_edit_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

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
  QTextDocument* document = pane_.document();
  const std::size_t length = pane_.TextLength();
  if (length + static_cast<std::size_t>(text.size()) + 1 > pane_.TextLimit()) {
    throw TextLimitExceeded("RichEdit line insertion error");
  }
  const bool lastRowEmpty = length == 0 || document->characterAt(static_cast<int>(length) - 1) ==
                                               QChar::ParagraphSeparator;
  QTextCursor cursor(document);
  cursor.movePosition(QTextCursor::End);
  if (lastRowEmpty) {
    cursor.insertText(text, QTextCharFormat());
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
  } else {
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    cursor.insertText(text, QTextCharFormat());
  }
}

void TRichEditLines::Assign(const TRichEditLines& source) {
  // Into an empty pane every appended line is followed by its break, so the whole copy goes
  // in as one insertion of the lines that fit.
  const std::size_t count = source.Count();
  QString text;
  bool full = false;
  for (std::size_t i = 0; i < count; ++i) {
    const QString line = source.Strings(i);
    if (static_cast<std::size_t>(text.size() + line.size()) + 1 > pane_.TextLimit()) {
      full = true;
      break;
    }
    text += line;
    text += QChar::ParagraphSeparator;
  }
  pane_.clear();
  QTextCursor cursor(pane_.document());
  cursor.insertText(text, QTextCharFormat());
  cursor.movePosition(QTextCursor::End);
  pane_.setTextCursor(cursor);
  if (full) throw TextLimitExceeded("RichEdit line insertion error");
}
