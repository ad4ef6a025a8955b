#pragma once

// The find-and-replace's oracle: the output pane edited in place, pass by pass, through a
// search of its document, its selection and a paste of the clipboard, as a user would do it
// by hand. The command works the same out in memory (main/commands/output_pane_replacement.h); the
// window itself has no use for these steps.

#include <QString>
#include <cstddef>

#include "core/search/find_replace.h"
#include "main/controls/rich_edit.h"

/// Leftmost occurrence of `needle` in the pane, letter case aside, that begins at or after
/// `start` and ends within `start + count`; -1 when there is none or `needle` is empty.
std::ptrdiff_t FindText(const TRichEdit& pane, const QString& needle, std::size_t start,
                        std::size_t count);

/// Replaces the pane's selection by the clipboard's plain text and leaves the caret after it;
/// with no text on the clipboard nothing changes. Throws TextLimitExceeded instead of growing
/// the text past the pane's limit.
void PasteFromClipboard(TRichEdit& pane);

/// Removes the pane's selected text.
void DeleteSelection(TRichEdit& pane);

/// The output pane as the core's ReplaceAll drives a target, through the steps above.
class PaneByPane {
 public:
  PaneByPane(TRichEdit& pane, QString find, bool deleting)
      : pane_(pane), find_(std::move(find)), deleting_(deleting) {}

  std::size_t SelectionStart() const { return pane_.SelStart(); }
  std::size_t SelectionLength() const { return pane_.SelLength(); }
  std::size_t TextLength() const { return pane_.TextLength(); }
  std::ptrdiff_t Find(std::size_t position, std::size_t length) const {
    return FindText(pane_, find_, position, length);
  }
  void Focus() { pane_.setFocus(); }
  void Select(std::size_t position, std::size_t length) {
    pane_.SetSelStart(position);
    pane_.SetSelLength(length);
  }
  void Paste() {
    if (deleting_) {
      DeleteSelection(pane_);
    } else {
      PasteFromClipboard(pane_);
    }
  }

 private:
  TRichEdit& pane_;
  QString find_;
  bool deleting_;
};
static_assert(slovokrut::ReplaceTarget<PaneByPane>);
