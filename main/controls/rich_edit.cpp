#include "main/controls/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <limits>
#include <memory>

#include "core/words/transform_error.h"
#include "main/controls/busy_cursor.h"
#include "main/controls/clipboard_claim.h"
#include "main/controls/error_box.h"
#include "main/controls/hidden_selection.h"
#include "main/controls/pasted_data.h"
#include "main/controls/tall_layout_guard.h"

QString PaneText(QString text) {
  text.replace(QStringLiteral("\r\n"), QString(QChar::ParagraphSeparator));
  text.replace(u'\r', QChar::ParagraphSeparator);
  text.replace(u'\n', QChar::ParagraphSeparator);
  return text;
}

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent), lines_(*this) {
  // A pane without focus draws its selection in the inactive colours.
  QPalette colours = palette();
  HideSelection(colours, QPalette::Inactive);
  setPalette(colours);
  connect(document(), &QTextDocument::contentsChange, this, [this] { lines_.Invalidate(); });
  new TallLayoutGuard(*document(), QFontMetricsF(font()).lineSpacing());
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this] { lines_.Invalidate(); });
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { MendScrollRange(); });
}

void TRichEdit::MendScrollRange() {
  // QTextEdit takes the height of its document as the height laid out times 100 over the
  // percentage laid out, in int: past 21,474,836 pixels (about 1.65 million rows) the product
  // overflows and the range comes out 0. The pane then drops its scroll bar, lays the whole
  // document out again at the wider width, and shows the bar once more, with no way to
  // scroll meanwhile. A text that long never fits the view, so a range of 0 is that fault.
  constexpr int kNeverFits = 100000;
  QScrollBar* bar = verticalScrollBar();
  if (bar->maximum() > 0 || document()->characterCount() < kNeverFits) return;
  const qreal room = document()->documentLayout()->documentSize().height() - viewport()->height();
  if (room > 0) {
    bar->setRange(0, static_cast<int>(std::min<qreal>(room, std::numeric_limits<int>::max())));
  }
}

void TRichEdit::SettleLayout() {
  // A pane that was never shown still waits for its first resize: its viewport, and so the
  // width its document wraps at, keep a default size until then.
  if (testAttribute(Qt::WA_PendingResizeEvent)) {
    QResizeEvent resize(size(), size());
    QCoreApplication::sendEvent(this, &resize);
    setAttribute(Qt::WA_PendingResizeEvent, false);
  }
  if (lineWrapMode() == QTextEdit::WidgetWidth &&
      document()->pageSize().width() != viewport()->width()) {
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
  }
}

std::size_t TRichEdit::TextLength() const {
  return static_cast<std::size_t>(document()->characterCount() - 1);
}

std::size_t TRichEdit::SelStart() const {
  return static_cast<std::size_t>(textCursor().selectionStart());
}

std::size_t TRichEdit::SelLength() const {
  const QTextCursor cursor = textCursor();
  return static_cast<std::size_t>(cursor.selectionEnd() - cursor.selectionStart());
}

void TRichEdit::SetSelStart(std::size_t position) {
  QTextCursor cursor = textCursor();
  cursor.setPosition(static_cast<int>(std::min(position, TextLength())));
  setTextCursor(cursor);
}

void TRichEdit::SetSelLength(std::size_t length) {
  QTextCursor cursor = textCursor();
  const std::size_t start = static_cast<std::size_t>(cursor.selectionStart());
  cursor.setPosition(static_cast<int>(start));
  cursor.setPosition(static_cast<int>(std::min(start + length, TextLength())),
                     QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

TextLimitExceeded TRichEdit::LimitError() const {
  return TextLimitExceeded("В поле помещается не больше " +
                           slovokrut::CharacterCountPhrase(textLimit_) +
                           ": вставка не выполнена, текст поля остался прежним");
}

void TRichEdit::CheckGrowth(std::size_t removed, std::size_t inserted) const {
  if (TextLength() - removed + inserted > textLimit_) throw LimitError();
}

void TRichEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr) return;
  // Qt's own paste and drop handling calls this, and must not be unwound through.
  try {
    const std::unique_ptr<QMimeData> pasted = ReadPasted(*source, acceptRichText());
    if (pasted == nullptr) return;
    std::size_t inserted = 0;
    if (pasted->hasHtml()) {
      inserted = static_cast<std::size_t>(
          QTextDocumentFragment::fromHtml(pasted->html(), document()).toPlainText().size());
    } else {
      inserted = static_cast<std::size_t>(PaneText(pasted->text()).size());
    }
    CheckGrowth(SelLength(), inserted);
    QTextEdit::insertFromMimeData(pasted.get());
  } catch (...) {
    ShowException(std::current_exception());
  }
}

void TRichEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The menu asks the clipboard whether it holds anything to paste.
  const BusyCursor busy;
  QTextEdit::contextMenuEvent(event);
}

void TRichEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  const bool types =
      !typed.isEmpty() &&
      (typed.front().isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
  if (CopyKey(
          *event, textCursor().hasSelection(), [this] { copy(); },
          [this] {
            if (!isReadOnly()) textCursor().removeSelectedText();
          })) {
    return;
  }
  if (types && !isReadOnly() && TextLength() - SelLength() + 1 > textLimit_) {
    // A full pane refuses the key, as a full text control does.
    QApplication::beep();
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}
