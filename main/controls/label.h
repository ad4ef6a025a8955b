#pragma once

// The label: it keeps its place and takes the size of its caption in the window's font,
// which differs from the designed one wherever the designed font is missing. With autoSize
// off it keeps the size the layout gives it too, and a caption set later wraps within it.

#include <QEvent>
#include <QLabel>

class TLabel : public QLabel {
  Q_OBJECT

  Q_PROPERTY(bool autoSize READ AutoSize WRITE SetAutoSize)

 public:
  explicit TLabel(QWidget* parent = nullptr) : QLabel(parent) {}

  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool on) { autoSize_ = on; }

 protected:
  bool event(QEvent* event) override {
    const bool handled = QLabel::event(event);
    if (autoSize_ && (event->type() == QEvent::Polish || event->type() == QEvent::FontChange)) {
      resize(sizeHint());
    }
    return handled;
  }

 private:
  bool autoSize_ = true;
};
