#pragma once

// The output pane as the find-and-replace loop edits it: the pane's own search, selection
// and paste. An empty replacement deletes each occurrence instead of pasting.

#include <QString>
#include <cstddef>

#include "main/rich_edit.h"

class OutputPaneTarget {
 public:
  OutputPaneTarget(TRichEdit& pane, QString find, bool deleteOccurrences)
      : pane_(pane), find_(std::move(find)), delete_(deleteOccurrences) {}

  std::size_t SelectionStart() const { return pane_.SelStart(); }
  std::size_t SelectionLength() const { return pane_.SelLength(); }
  std::size_t TextLength() const { return pane_.TextLength(); }
  std::ptrdiff_t Find(std::size_t position, std::size_t length) const {
    return pane_.FindText(find_, position, length);
  }
  void Focus() { pane_.setFocus(); }
  void Select(std::size_t position, std::size_t length) {
    pane_.SetSelStart(position);
    pane_.SetSelLength(length);
  }
  void Paste() {
    if (delete_) {
      pane_.DeleteSelection();
    } else {
      pane_.PasteFromClipboard();
    }
  }

 private:
  TRichEdit& pane_;
  QString find_;
  bool delete_;
};
