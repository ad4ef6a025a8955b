#pragma once

// Find and replace on the output pane, worked out in memory. The core's loop (search,
// select, paste, search again) runs over the text the pane would hold, in a gap buffer, and
// the pane takes the outcome once: the text, the caret and the selection, the focus. Each
// paste into the pane itself would lay the pane out anew; in memory a pass costs about the
// length of the find text and the replacement.

#include <QString>
#include <optional>

#include "main/controls/rich_edit.h"

/// The error of a replacement whose outcome would pass the pane's limit of `limit`
/// characters; nothing was changed.
TextLimitExceeded ReplacementTooLongError(std::size_t limit);

class OutputPaneReplacement {
 public:
  explicit OutputPaneReplacement(TRichEdit& pane) : pane_(pane) {}

  /// The emptied pane's copy of the source rows. When they do not all fit, the pane takes
  /// those that do and the append's error is thrown.
  void CopyRows(const RichEditLines& source);

  /// Replaces every occurrence of `find`, letter case aside, by what each paste inserts:
  /// `pasted` as the pane would take it, or nothing at all when there is none, which leaves
  /// the occurrence selected. The pane then holds the outcome, also when the loop is given
  /// up (as far as it got). When the outcome would not fit the pane, the pane keeps what it
  /// held and ReplacementTooLongError is thrown.
  void ReplaceAll(const QString& find, const std::optional<QString>& pasted);

 private:
  TRichEdit& pane_;
  RichEditLines::Copy copy_;
};
