#include "main/edit.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include "main/busy_cursor.h"
#include "main/clipboard_claim.h"
#include "main/error_box.h"
#include "main/pasted_data.h"

void TEdit::PasteFromClipboard(QClipboard::Mode mode) {
  if (isReadOnly()) return;
  const QString text = PastedText(mode);
  if (!text.isEmpty()) insert(text);
}

void TEdit::CopyToClipboard() {
  if (!hasSelectedText()) return;
  TakeClipboard([this] { copy(); });
}

void TEdit::keyPressEvent(QKeyEvent* event) {
  if ((event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)) &&
      hasSelectedText() && echoMode() == QLineEdit::Normal) {
    // A cut takes the text away only once the clipboard holds it.
    event->accept();
    try {
      TakeClipboard([this] { copy(); });
    } catch (...) {
      ShowException(std::current_exception());
      return;
    }
    if (event->matches(QKeySequence::Cut) && !isReadOnly()) del();
    return;
  }
  if (event->matches(QKeySequence::Paste)) {
    // Where there is a selection clipboard, Ctrl+Shift+Insert pastes it, as in Qt's own
    // controls.
    const bool selection = QGuiApplication::clipboard()->supportsSelection() &&
                           event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
    PasteFromClipboard(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TEdit::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
    deselect();
    PasteFromClipboard(QClipboard::Selection);
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = nullptr;
  {
    // Making the menu asks the clipboard whether it holds text to paste.
    const BusyCursor busy;
    menu = createStandardContextMenu();
  }
  if (menu == nullptr) return;
  // The menu's Paste is the action that calls QLineEdit::paste; it has no name to find it
  // by, and QLineEdit connects it by the slot's name, which only a disconnection by name undoes.
  for (QAction* action : menu->actions()) {
    if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
      connect(action, &QAction::triggered, this, [this] { PasteFromClipboard(); });
    }
  }
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(event->globalPos());
}
