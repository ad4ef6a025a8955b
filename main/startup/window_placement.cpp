/*
 * Places the window in two steps that share one target rectangle. PlaceAtDesignedFrame fits that
 * rectangle to the screen and applies it while the window has no frame yet. The FrameFitter it
 * leaves on the window then waits for an event at which the frame can be measured, and corrects
 * size and position once.
 */
#include "main/startup/window_placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPoint>
#include <QScreen>
#include <algorithm>

namespace {

class FrameFitter : public QObject {
 public:
  FrameFitter(QWidget& window, const QRect& frame) : QObject(&window), frame_(frame) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize) return false;
    auto* window = static_cast<QWidget*>(watched);
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    // Equal rectangles mean no frame is known yet, so the filter stays for a later event.
    if (!window->isVisible() || outer == inner) return false;
    // Removed first, because the resize and move below send events that would re-enter this
    // filter.
    window->removeEventFilter(this);
    const QSize margins = outer.size() - inner.size();
    // resize() takes the client size: a 400x300 frame with margins of 2x30 leaves 398x270.
    if (outer.size() != frame_.size()) window->resize(frame_.size() - margins);
    if (outer.topLeft() != frame_.topLeft()) window->move(frame_.topLeft());
    return false;
  }

 private:
  QRect frame_;
};

/// The start of a span of `length` that lies inside [first, first + room) if it can, moved
/// from `start` as little as possible.
int FittedStart(int start, int length, int first, int room) {
  // Start 900, length 300 and room 0 to 1000 give min(900, 700) = 700; max comes last, so the
  // start never falls before `first`.
  return std::max(first, std::min(start, first + room - length));
}

}  // namespace

QRect FittedFrame(const QRect& designed, const QRect& available) {
  if (available.isEmpty() || available.contains(designed)) return designed;
  const QSize size = designed.size().boundedTo(available.size());
  return {FittedStart(designed.left(), size.width(), available.left(), available.width()),
          FittedStart(designed.top(), size.height(), available.top(), available.height()),
          size.width(), size.height()};
}

void PlaceAtDesignedFrame(QWidget& window) {
  const QRect designed(window.property("designedPosition").toPoint(), window.size());
  // The screen that holds the designed place; off every screen, the one the window is on.
  const QScreen* screen = QGuiApplication::screenAt(designed.center());
  if (screen == nullptr) screen = window.screen();
  const QRect frame =
      screen != nullptr ? FittedFrame(designed, screen->availableGeometry()) : designed;
  window.resize(frame.size());
  window.move(frame.topLeft());
  window.installEventFilter(new FrameFitter(window, frame));
}
