#include "main/controls/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace {

// The cursor change must reach the display server before the command starts, and the
// command must not run the event loop to get it there. Qt's X plugin flushes its connection
// after a cursor change today; flushing here keeps that from resting on the plugin's habits.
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
