#pragma once

// The label: it keeps its place and takes the size of its caption in the window's font,
// which differs from the designed one wherever the designed font is missing.

#include <QEvent>
#include <QLabel>

class TLabel : public QLabel {
  Q_OBJECT

 public:
  explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}

 protected:
  bool event(QEvent* event) override {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) {
      resize(sizeHint());
    }
    return handled;
  }
};
