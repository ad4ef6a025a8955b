#include "main/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace {

// Qt sends the cursor change at once but leaves it in the connection's buffer, which it
// flushes only before the event loop waits.
void FlushDisplay() {
#if QT_CONFIG(xcb)
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers too, with no connection unless it found a display.
  if (x11 != nullptr && x11->connection() != nullptr) xcb_flush(x11->connection());
#endif
}

}  // namespace

BusyCursor::BusyCursor() {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  FlushDisplay();
}

BusyCursor::~BusyCursor() {
  QGuiApplication::restoreOverrideCursor();
  FlushDisplay();
}
