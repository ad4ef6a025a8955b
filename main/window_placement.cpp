/*
 * Gives the window its designed position at once, then lets an event filter shrink the client area
 * by the frame's margins as soon as these can be measured.
 */
#include "main/window_placement.h"

#include <QEvent>
#include <QPoint>
#include <QRect>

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
    // Until the window is visible and its frame differs from its client area, the margins are
    // unknown and the filter keeps waiting.
    if (!window->isVisible() || outer == inner) return false;
    // One correction only: later moves and resizes, the user's included, are left alone.
    window->removeEventFilter(this);
    const QSize margins = outer.size() - inner.size();
    if (outer.size() != frame_.size()) window->resize(frame_.size() - margins);
    if (outer.topLeft() != frame_.topLeft()) window->move(frame_.topLeft());
    return false;
  }

 private:
  QRect frame_;
};

}  // namespace

void PlaceAtDesignedFrame(QWidget& window) {
  const QRect frame(window.property("designedPosition").toPoint(), window.size());
  window.move(frame.topLeft());
  // The filter is a child of the window, which deletes it.
  window.installEventFilter(new FrameFitter(window, frame));
}
