#include "main/controls/rich_edit_lines.h"

#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include "main/controls/line_insertion_error.h"
#include "main/controls/rich_edit.h"
#include "main/controls/rich_edit_append.h"

RichEditLines::RichEditLines(TRichEdit& pane) : pane_(pane) {}

const std::vector<RichEditLines::Row>& RichEditLines::Rows() const {
  pane_.SettleLayout();
  QTextDocument* document = pane_.document();
  const qreal width = document->pageSize().width();
  if (valid_ && width == width_) return rows_;

  // Asking for the size finishes the document's lazy layout, so every block has its lines.
  document->documentLayout()->documentSize();
  rows_.clear();
  blockText_ = {};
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

std::size_t RichEditLines::Count() const {
  const std::vector<Row>& rows = Rows();
  if (rows.empty()) return 0;
  return rows.back().length == 0 ? rows.size() - 1 : rows.size();
}

QString RichEditLines::Strings(std::size_t index) const {
  const std::vector<Row>& rows = Rows();
  if (index >= rows.size()) return {};
  const Row& row = rows[index];
  if (!blockText_.block.isValid() || blockText_.block != row.block) {
    blockText_ = {row.block, row.block.text()};
  }
  QString text = blockText_.text.mid(row.start, row.length);
  // A soft line break ends its row the way a paragraph break does.
  if (text.endsWith(QChar::LineSeparator)) text.chop(1);
  return text;
}

void RichEditLines::Add(const QString& text) {
  RichEditAppend append(*this);
  append.Add(text);
  append.Flush();
}

RichEditLines::Copy RichEditLines::CopyOf(const RichEditLines& source) const {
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

void RichEditLines::Assign(const Copy& copy) {
  // The document's own replacement of its whole text, with no format from what it held.
  pane_.WithScrollBar([&] {
    pane_.document()->setPlainText(copy.text);
    pane_.moveCursor(QTextCursor::End);
  });
  if (!copy.complete) throw LineInsertionError(pane_.TextLimit());
}
