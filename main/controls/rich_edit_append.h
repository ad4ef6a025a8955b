#pragma once

#include <QString>
#include <cstddef>

#include "main/controls/rich_edit_lines.h"

class TRichEdit;

/// Lines on their way to the end of a pane. Each is taken by the append rule and the pane's
/// limit as Add takes it, but the pane receives them all in one edit at Flush, laid out once
/// rather than once a line.
class RichEditAppend {
 public:
  explicit RichEditAppend(RichEditLines& lines);
  RichEditAppend(const RichEditAppend&) = delete;
  RichEditAppend& operator=(const RichEditAppend&) = delete;

  /// As RichEditLines::Add; a line the pane could not take leaves the lines before it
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
