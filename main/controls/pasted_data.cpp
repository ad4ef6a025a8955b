#include "main/controls/pasted_data.h"

#include <QGuiApplication>
#include <QStringList>

#include "main/controls/busy_cursor.h"

std::unique_ptr<QMimeData> ReadPasted(const QMimeData& source, bool html) {
  const BusyCursor busy;
  // The formats come once: each question costs the clipboard's owner a round trip, and
  // its answer may change between two of them.
  const QStringList formats = source.formats();
  if (formats.isEmpty()) return nullptr;
  auto pasted = std::make_unique<QMimeData>();
  if (html && formats.contains(QStringLiteral("text/html"))) {
    // Asked once: an owner that failed to give one format is not asked for another.
    const QString text = source.html();
    if (text.isEmpty()) return nullptr;
    pasted->setHtml(text);
    return pasted;
  }
  const QString text = source.text();
  if (text.isEmpty()) return nullptr;
  pasted->setText(text);
  return pasted;
}

QString PastedText(QClipboard::Mode mode) {
  const QMimeData* source = QGuiApplication::clipboard()->mimeData(mode);
  if (source == nullptr) return {};
  const std::unique_ptr<QMimeData> pasted = ReadPasted(*source, false);
  return pasted != nullptr ? pasted->text() : QString();
}
