#pragma once

// The find dialog of the window. It is created with the window and never opened: the
// find-and-replace command works from the edit boxes.

#include <QDialog>

class TFindDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TFindDialog(QWidget* parent = nullptr) : QDialog(parent) {}
};
