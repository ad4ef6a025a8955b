#pragma once

// A pane's line list. A line is one row of the text as the pane lays it out at its width,
// without the paragraph break that may end it; a wrapped paragraph is several lines. Count
// is the number of rows, less one when the last row is empty. The row table is built once
// per document state and layout width, since the commands ask Count before every line.

#include <QObject>
#include <QString>
#include <QTextBlock>
#include <cstddef>
#include <vector>

class TRichEdit;

class TRichEditLines {
 public:
  explicit TRichEditLines(TRichEdit& pane);

  std::size_t Count() const;
  QString Strings(std::size_t index) const;

  /// Appends `text` as the pane's last line, in a paragraph of its own: after the text when
  /// the last row is empty, a break goes after it, otherwise before it. Throws
  /// TextLimitExceeded("RichEdit line insertion error") when the pane cannot take it whole.
  void Add(const QString& text);

  /// Empties the pane and appends every line of `source` in order, text only; the caret ends
  /// at the end of the text. Lines that fit stay when a later one would pass the limit.
  void Assign(const TRichEditLines& source);

  void Invalidate() { valid_ = false; }

 private:
  struct Row {
    QTextBlock block;
    int start;
    int length;
  };

  const std::vector<Row>& Rows() const;

  TRichEdit& pane_;
  mutable std::vector<Row> rows_;
  mutable bool valid_ = false;
  mutable qreal width_ = -1;
};
