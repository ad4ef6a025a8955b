#pragma once

// The rich text pane: a QTextEdit in rich text mode with a line list that counts rows as
// the pane lays its text out, an append rule for new lines, a text limit, and a paste that
// inserts only what it could read.

#include <QTextEdit>
#include <cstddef>

#include "main/controls/rich_edit_lines.h"
#include "main/controls/text_limit_exceeded.h"

/// Characters a pane holds at most. Every command on the largest text takes about a second
/// on a shown window; twice this, as long as the pane's own setPlainText, would take more
/// than two.
inline constexpr std::size_t kRichEditTextLimit = std::size_t{1} << 21;

/// What a pane makes of a plain text it takes in: every line ending, "\r\n" as well as a
/// lone "\r" or "\n", becomes one paragraph break, one character, as positions count it.
QString PaneText(QString text);

class TRichEdit : public QTextEdit {
  Q_OBJECT

 public:
  explicit TRichEdit(QWidget* parent = nullptr);

  RichEditLines& Lines() { return lines_; }
  const RichEditLines& Lines() const { return lines_; }

  /// Length of the whole text; a paragraph break counts as one character, as in positions.
  std::size_t TextLength() const;
  std::size_t TextLimit() const { return textLimit_; }
  void SetTextLimit(std::size_t limit) { textLimit_ = limit; }

  std::size_t SelStart() const;
  std::size_t SelLength() const;
  /// Puts the caret at `position` with nothing selected.
  void SetSelStart(std::size_t position);
  /// Keeps the selection's start and makes it cover `length` characters.
  void SetSelLength(std::size_t length);

  /// The error of an edit that would take the text past the limit.
  TextLimitExceeded LimitError() const;

  /// Throws LimitError() when replacing `removed` characters by `inserted` would take the
  /// text past the limit.
  void CheckGrowth(std::size_t removed, std::size_t inserted) const;

  /// Brings the pane's layout to its current width, also while the window was never shown.
  void SettleLayout();

  /// Runs `edit` with the vertical scroll bar shown throughout, so that text it adds is laid
  /// out once, at the width the pane ends up with, rather than again when the bar appears.
  /// A pane without the bar held a screenful at most, cheap to lay out again.
  template <typename Edit>
  void WithScrollBar(const Edit& edit) {
    const Qt::ScrollBarPolicy policy = verticalScrollBarPolicy();
    if (policy == Qt::ScrollBarAsNeeded) setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    edit();
    setVerticalScrollBarPolicy(policy);
  }

 protected:
  /// Inserts what ReadPasted reads of `source`, when it fits; nothing when it holds no text
  /// that could be read.
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  /// Puts the vertical scroll range right where QTextEdit's own sum overflowed.
  void MendScrollRange();

  std::size_t textLimit_ = kRichEditTextLimit;
  RichEditLines lines_;
};
