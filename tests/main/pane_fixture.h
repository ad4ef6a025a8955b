#pragma once

// A source-sized rich text pane inside a window that is never shown, as the tests use it.

#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "main/rich_edit.h"

struct PaneFixture {
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  TRichEdit* pane = new TRichEdit(window.get());

  PaneFixture() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    window->setFont(font);
    window->resize(788, 482);
    pane->setGeometry(8, 16, 217, 377);
    pane->setLineWrapMode(QTextEdit::WidgetWidth);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setTabChangesFocus(true);
  }

  QStringList Lines() const {
    QStringList lines;
    for (std::size_t i = 0; i < pane->Lines().Count(); ++i) lines << pane->Lines().Strings(i);
    return lines;
  }
};

/// A paragraph of short words that `pane` wraps over exactly `rows` rows: more than
/// rows - 1 full widths of text, and little enough that word wrapping cannot push it over.
inline QString ParagraphOfRows(TRichEdit& pane, int rows) {
  pane.SettleLayout();
  const QFontMetrics metrics(pane.font());
  const int width = pane.viewport()->width();
  const double target = (rows - 1 + 0.3) * width;
  QString text;
  for (int i = 0; metrics.horizontalAdvance(text) < target; ++i) {
    text += i % 2 == 0 ? QStringLiteral("да ") : QStringLiteral("ну ");
  }
  return text.trimmed();
}

inline void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }
inline QString Clipboard() { return QGuiApplication::clipboard()->text(); }
