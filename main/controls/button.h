#pragma once

// The command button: Space or Enter on the focused button clicks it. It is never a
// default button, so Enter elsewhere in the window clicks nothing.

#include <QKeyEvent>
#include <QPushButton>

class TButton : public QPushButton {
  Q_OBJECT

 public:
  explicit TButton(QWidget* parent = nullptr) : QPushButton(parent) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier) {
      if (!event->isAutoRepeat()) click();
      event->accept();
      return;
    }
    QPushButton::keyPressEvent(event);
  }
};
