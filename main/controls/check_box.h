#pragma once

// The check box: Space on the focused box turns it on or off; Enter does nothing, as it does
// on an edit box.

#include <QCheckBox>

class TCheckBox : public QCheckBox {
  Q_OBJECT

 public:
  explicit TCheckBox(QWidget* parent = nullptr) : QCheckBox(parent) {}

  bool Checked() const { return isChecked(); }
};
