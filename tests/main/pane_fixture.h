#pragma once

// The source pane as main.ui lays it out and sets it up, emptied, inside a window that is
// never shown unless a test shows it.

#include <QClipboard>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <memory>

#include "main/controls/rich_edit.h"
#include "ui_main.h"

struct PaneFixture {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  Ui::TForm1 ui;
  TRichEdit* pane = nullptr;

  PaneFixture() {
    ui.setupUi(window.get());
    pane = ui.RichEdit1;
    pane->clear();
  }

  QStringList Lines() const {
    QStringList lines;
    for (std::size_t i = 0; i < pane->Lines().Count(); ++i) lines << pane->Lines().Strings(i);
    return lines;
  }
};

/// A paragraph of short words that `pane` wraps over exactly `rows` rows, the last of them
/// about a third full: it is laid out here as the pane lays out its text, in the pane's font
/// and at the width the pane's text has.
inline QString ParagraphOfRows(TRichEdit& pane, int rows) {
  pane.SettleLayout();
  const QTextDocument& document = *pane.document();
  const qreal width = document.textWidth() - 2 * document.documentMargin();
  QString text;
  for (int i = 0;; ++i) {
    text += i % 2 == 0 ? QStringLiteral("да ") : QStringLiteral("ну ");
    QTextLayout layout(text.trimmed(), document.defaultFont());
    layout.setTextOption(document.defaultTextOption());
    layout.beginLayout();
    int count = 0;
    qreal last = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      last = line.naturalTextWidth();
      ++count;
    }
    layout.endLayout();
    if ((count == rows && last >= width / 3) || count > rows) return text.trimmed();
  }
}

inline void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
inline QString Clipboard() { return QGuiApplication::clipboard()->text(); }
