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
  /// LineInsertionError() when the pane cannot take it whole.
  void Add(const QString& text);

  /// What Assign(source) leaves in an emptied pane: each line of `source` followed by a
  /// paragraph break, as many lines as the pane's limit lets in.
  struct Copy {
    QString text;
    bool complete = true;
  };
  Copy CopyOf(const TRichEditLines& source) const;

  /// Empties the pane and puts the copy in, text only, with the caret at its end; then
  /// throws LineInsertionError() when the copy is not complete.
  void Assign(const Copy& copy);
  /// Empties the pane and appends every line of `source` in order. Lines that fit stay when
  /// a later one would pass the limit.
  void Assign(const TRichEditLines& source) { Assign(CopyOf(source)); }

  void Invalidate() { valid_ = false; }

 private:
  struct Row {
    QTextBlock block;
    int start;
    int length;
  };

  const std::vector<Row>& Rows() const;

  friend class TRichEditAppend;

  TRichEdit& pane_;
  mutable std::vector<Row> rows_;
  mutable bool valid_ = false;
  mutable qreal width_ = -1;
};

/// Lines on their way to the end of a pane. Each is taken by the append rule and the pane's
/// limit as Add takes it, but the pane receives them all in one edit at Flush, laid out once
/// rather than once a line.
class TRichEditAppend {
 public:
  explicit TRichEditAppend(TRichEditLines& lines);
  TRichEditAppend(const TRichEditAppend&) = delete;
  TRichEditAppend& operator=(const TRichEditAppend&) = delete;

  /// As TRichEditLines::Add; a line the pane could not take leaves the lines before it
  /// waiting for Flush.
  void Add(const QString& text);

  /// Puts the waiting lines at the end of the pane and scrolls the first of them into view
  /// when it is out of sight, leaving the caret and the selection where they are.
  void Flush();

 private:
  void ShowRow(std::size_t position);

  TRichEdit& pane_;
  std::size_t start_;  // where the pane's text ended before the waiting lines
  std::size_t length_;
  bool lastRowEmpty_;
  QString pending_;  // what the appends insert at the end, breaks included
};
