#pragma once

// The edit box: a single-line QLineEdit with no length limit of its own, whose selection
// is set by start and length and whose copy goes to the system clipboard.

#include <QLineEdit>
#include <cstddef>
#include <limits>

class TEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit TEdit(QWidget* parent = nullptr) : QLineEdit(parent) {
    // Left alone, QLineEdit cuts every text at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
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
  /// clipboard keeps what it held.
  void CopyToClipboard() { copy(); }
};
