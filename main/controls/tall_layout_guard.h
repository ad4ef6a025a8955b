#pragma once

// Qt 6's text layout gives a document that is not cut into pages one page of 8,388,607
// pixels (the largest QFixed it keeps), and the loop that moves a line onto the next page
// never ends when a line of an edit falls past that height in a pass that began above it:
// its next page is the same page. A pane of 650,000 short rows is that tall, and an edit that
// lays out rows across the line (a paste of many rows, an append, an undo) hung the window
// at 100 % CPU. The guard watches every edit of its document just before Qt lays it out:
// where the rows it changes could reach past such a line, the document's page is made empty
// for the edit, so that Qt lays nothing out, and given back once the edit is done, which lays
// the whole document out afresh the way setPlainText does, a step at a time and safely.

#include <QObject>
#include <QSizeF>
#include <optional>

class QTextDocument;

class TallLayoutGuard : public QObject {
  Q_OBJECT

 public:
  /// Watches `document`, whose lines are at most `lineSpacing` pixels high in its usual font.
  TallLayoutGuard(QTextDocument& document, qreal lineSpacing);

  /// The height of the one page Qt gives a document without pages.
  static constexpr qreal kPageHeight = 8388607;

  /// Whether laying out an edit at `from` that inserts `added` characters could take a pass
  /// of Qt's layout past a page's end. Rows not laid out yet count as could.
  bool MayCrossAPage(int from, int added) const;

 private:
  void BeforeLayout(int from, int added);
  void AfterEdit();

  QTextDocument& document_;
  qreal lineSpacing_;
  std::optional<QSizeF> page_;  // the page taken away for the edit under way
};
