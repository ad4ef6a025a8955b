#pragma once

// The edit box: a single-line QLineEdit with no length limit of its own, whose selection
// is set by start and length, whose copy goes to the system clipboard, whose paste inserts
// only text it could read, and whose selection is drawn only while it has the focus.

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <cstddef>
#include <limits>

#include "main/controls/hidden_selection.h"

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr) : QLineEdit(parent), focused_(palette()) {
    // Left alone, QLineEdit cuts every text at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    // A line edit draws its selection in the window's current colour group whether it has
    // the focus or not: without the focus it takes colours that hide the selection.
    HideSelection(focused_, QPalette::Inactive);
    unfocused_ = focused_;
    HideSelection(unfocused_, QPalette::Active);
    setPalette(unfocused_);
  }

  std::size_t SelStart() const {
    return static_cast<std::size_t>(hasSelectedText() ? selectionStart() : cursorPosition());
  }
  std::size_t SelLength() const { return static_cast<std::size_t>(selectedText().size()); }

  /// Puts the caret at `position` with nothing selected.
  void SetSelStart(std::size_t position) { setCursorPosition(static_cast<int>(position)); }
  /// Keeps the selection's start and makes it cover `length` characters.
  void SetSelLength(std::size_t length) {
    setSelection(static_cast<int>(SelStart()), static_cast<int>(length));
  }

  /// Copies the selection to the clipboard as plain text; with nothing selected the
  /// clipboard keeps what it held. Throws ClipboardNotTaken (clipboard_claim.h) when the
  /// clipboard stayed with another program.
  void CopyToClipboard();

  /// Replaces the selection by the clipboard's text, read as a pane reads it (pasted_data.h);
  /// when no text could be read, nothing changes. QLineEdit's own paste would delete the
  /// selection then.
  void PasteFromClipboard(QClipboard::Mode mode = QClipboard::Clipboard);

 protected:
  // Every way QLineEdit pastes, routed through PasteFromClipboard: the paste keys, the middle
  // button, the context menu's command.
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

  void focusInEvent(QFocusEvent* event) override {
    setPalette(focused_);
    QLineEdit::focusInEvent(event);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QLineEdit::focusOutEvent(event);
    setPalette(unfocused_);
  }

 private:
  QPalette focused_;
  QPalette unfocused_;
};
