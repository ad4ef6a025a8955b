#include "main/controls/edit.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>

#include "main/controls/busy_cursor.h"
#include "main/controls/clipboard_claim.h"
#include "main/controls/pasted_data.h"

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
  if (CopyKey(
          *event, hasSelectedText() && echoMode() == QLineEdit::Normal, [this] { copy(); },
          [this] {
            if (!isReadOnly()) del();
          })) {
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
