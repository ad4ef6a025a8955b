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

class RichEditLines {
 public:
  explicit RichEditLines(TRichEdit& pane);

  std::size_t Count() const;
  QString Strings(std::size_t index) const;

  /// Appends `text` as the pane's last line, in a paragraph of its own: after the text when
  /// the last row is empty, a break goes after it, otherwise before it. Throws
  /// LineInsertionError() when the pane cannot take it whole.
  void Add(const QString& text);

  /// What Assign(source) leaves in an emptied pane: each line of `source` followed by a
  /// paragraph break, as many lines as the pane's limit lets in.
  struct Copy {
    QString text;
    bool complete = true;
  };
  Copy CopyOf(const RichEditLines& source) const;

  /// Empties the pane and puts the copy in, text only, with the caret at its end; then
  /// throws LineInsertionError() when the copy is not complete.
  void Assign(const Copy& copy);
  /// Empties the pane and appends every line of `source` in order. Lines that fit stay when
  /// a later one would pass the limit.
  void Assign(const RichEditLines& source) { Assign(CopyOf(source)); }

  void Invalidate() {
    valid_ = false;
    blockText_ = {};
  }

 private:
  struct Row {
    QTextBlock block;
    int start;
    int length;
  };

  const std::vector<Row>& Rows() const;

  friend class RichEditAppend;

  TRichEdit& pane_;
  mutable std::vector<Row> rows_;
  mutable bool valid_ = false;
  mutable qreal width_ = -1;
  // The text of the paragraph of the row read last. QTextBlock::text() copies the whole
  // paragraph on every call, and the rows of a long one are read one after another: without
  // this, reading a paragraph of n characters in rows would copy it once a row.
  struct BlockText {
    QTextBlock block;
    QString text;
  };
  mutable BlockText blockText_;
};
