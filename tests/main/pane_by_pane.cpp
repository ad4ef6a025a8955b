#include "pane_by_pane.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "core/search/case_blind_search.h"
#include "main/commands/cp1251_edge.h"

std::ptrdiff_t FindText(const TRichEdit& pane, const QString& needle, std::size_t start,
                        std::size_t count) {
  const std::size_t length = pane.TextLength();
  if (start > length) return slovokrut::kNotFound;
  const slovokrut::CaseBlindSearch<char16_t> search(Utf16View(needle));
  // Character by character through the document from `start`: the text is never copied,
  // so a search costs the distance it covers and not the length of the whole text.
  const QTextDocument* text = pane.document();
  return search.FindAt(
      [text](std::size_t i) {
        return static_cast<char16_t>(text->characterAt(static_cast<int>(i)).unicode());
      },
      start, start + std::min(count, length - start));
}

void PasteFromClipboard(TRichEdit& pane) {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return;
  pane.CheckGrowth(pane.SelLength(), static_cast<std::size_t>(PaneText(text).size()));
  QTextCursor cursor = pane.textCursor();
  cursor.insertText(text);
  pane.setTextCursor(cursor);
}

void DeleteSelection(TRichEdit& pane) {
  QTextCursor cursor = pane.textCursor();
  cursor.removeSelectedText();
  pane.setTextCursor(cursor);
}
