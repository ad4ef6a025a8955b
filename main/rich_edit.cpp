/*
 * Text pane addressed by character offsets, where a paragraph break counts as one character.
 * Selection and search work on those offsets, which is what the find-and-replace loop relies on.
 * Pasting and typing are measured against textLimit_ before the document changes, with a selection
 * counted as room because the new text replaces it. A refusal is reported by the route it came in:
 * a command's paste throws, Qt's own paste or drop shows the error box, a key beeps. Edits and
 * layout changes also invalidate the row table in lines_, which settles the layout here before it
 * measures rows.
 */
#include "main/rich_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>
#include <string>
#include <vector>

#include "core/letter_case.h"
#include "core/transform_error.h"
#include "main/error_box.h"
#include "main/hidden_selection.h"

TRichEdit::TRichEdit(QWidget* parent) : QTextEdit(parent), lines_(*this) {
  // A pane without focus draws its selection in the inactive colours.
  QPalette colours = palette();
  HideSelection(colours, QPalette::Inactive);
  setPalette(colours);
  // Both connections hold to the document and layout present now; a pane given another document
  // would need them made again, or Rows() could return stale rows.
  connect(document(), &QTextDocument::contentsChange, this, [this] { lines_.Invalidate(); });
  connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
          [this] { lines_.Invalidate(); });
}

void TRichEdit::SettleLayout() {
  // A pane that was never shown still waits for its first resize: its viewport, and so the
  // width its document wraps at, keep a default size until then.
  if (testAttribute(Qt::WA_PendingResizeEvent)) {
    QResizeEvent resize(size(), size());
    QCoreApplication::sendEvent(this, &resize);
    setAttribute(Qt::WA_PendingResizeEvent, false);
  }
  // Storing the same wrap value changes no setting, but makes QTextEdit lay the document out again
  // at the viewport's present width.
  if (lineWrapMode() == QTextEdit::WidgetWidth &&
      document()->pageSize().width() != viewport()->width()) {
    setLineWrapColumnOrWidth(lineWrapColumnOrWidth());
  }
}

// Qt counts the final paragraph's closing separator too, so an empty document reports 1 and has
// length 0.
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

// Call after SetSelStart, which drops the old selection. The end is cut at the text's end: start 7
// and length 5 in a text of 10 select 3 characters.
void TRichEdit::SetSelLength(std::size_t length) {
  QTextCursor cursor = textCursor();
  const std::size_t start = static_cast<std::size_t>(cursor.selectionStart());
  cursor.setPosition(static_cast<int>(start));
  cursor.setPosition(static_cast<int>(std::min(start + length, TextLength())),
                     QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

// Returns an offset from the start of the text, not from `start`. The match must lie wholly inside
// the range: "ca" in "abcabc" from 1 is found at 2 with count 3, but not with count 2.
std::ptrdiff_t TRichEdit::FindText(const QString& needle, std::size_t start,
                                   std::size_t count) const {
  const std::size_t length = TextLength();
  const auto size = static_cast<std::size_t>(needle.size());
  if (size == 0 || start > length) return slovokrut::kNotFound;
  // Clamping before adding keeps a huge `count` from overflowing; the check above keeps the
  // subtraction from wrapping.
  const std::size_t end = start + std::min(count, length - start);
  if (end - start < size) return slovokrut::kNotFound;

  std::vector<char16_t> folded(size);
  for (std::size_t k = 0; k < size; ++k) {
    folded[k] =
        slovokrut::FoldCase(static_cast<char16_t>(needle[static_cast<qsizetype>(k)].unicode()));
  }
  // Character by character through the document from `start`: the text is never copied,
  // so a search costs the distance it covers and not the length of the whole text.
  const QTextDocument* text = document();
  const auto at = [text](std::size_t i) {
    return slovokrut::FoldCase(
        static_cast<char16_t>(text->characterAt(static_cast<int>(i)).unicode()));
  };
  for (std::size_t i = start; i + size <= end; ++i) {
    if (at(i) != folded[0]) continue;
    std::size_t k = 1;
    while (k < size && at(i + k) == folded[k]) ++k;
    if (k == size) return static_cast<std::ptrdiff_t>(i);
  }
  return slovokrut::kNotFound;
}

// `removed` must not exceed the text length, or the unsigned subtraction wraps.
void TRichEdit::CheckGrowth(std::size_t removed, std::size_t inserted) const {
  const std::size_t length = TextLength() - removed;
  if (length + inserted > textLimit_) {
    throw TextLimitExceeded("В поле помещается не больше " +
                            slovokrut::CharacterCountPhrase(textLimit_) +
                            ": вставка не выполнена, текст поля остался прежним");
  }
}

void TRichEdit::PasteFromClipboard() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return;
  CheckGrowth(SelLength(), static_cast<std::size_t>(text.size()));
  QTextCursor cursor = textCursor();
  cursor.insertText(text);
  setTextCursor(cursor);
}

void TRichEdit::DeleteSelection() {
  QTextCursor cursor = textCursor();
  cursor.removeSelectedText();
  setTextCursor(cursor);
}

void TRichEdit::insertFromMimeData(const QMimeData* source) {
  if (source == nullptr) return;
  std::size_t inserted = 0;
  if (source->hasHtml() && acceptRichText()) {
    // The limit counts text, so the markup's length is left out.
    inserted = static_cast<std::size_t>(
        QTextDocumentFragment::fromHtml(source->html(), document()).toPlainText().size());
  } else {
    inserted = static_cast<std::size_t>(source->text().size());
  }
  try {
    CheckGrowth(SelLength(), inserted);
  } catch (const TextLimitExceeded&) {
    // Qt's own paste and drop handling calls this, and must not be unwound through.
    ShowException(std::current_exception());
    return;
  }
  QTextEdit::insertFromMimeData(source);
}

void TRichEdit::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // Enter's text is not printable yet adds a break, so it is named; Backspace is not, and still
  // works in a full pane.
  const bool types =
      !typed.isEmpty() &&
      (typed.front().isPrint() || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter);
  if (types && !isReadOnly() && TextLength() - SelLength() + 1 > textLimit_) {
    // A full pane refuses the key, as a full text control does.
    QApplication::beep();
    event->accept();
    return;
  }
  QTextEdit::keyPressEvent(event);
}
