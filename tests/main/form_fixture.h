#pragma once

// A fresh main window per test case, with every error box recorded.

#include <QApplication>
#include <memory>

#include "main/main.h"
#include "main/startup/window_placement.h"
#include "pane_fixture.h"
#include "window_test_main.h"

struct FormFixture {
  // First in, last out: it records the boxes of the window's whole life.
  ShownErrorBoxes boxes;
  std::unique_ptr<TForm1> form = std::make_unique<TForm1>();
  Ui::TForm1& ui = form->ui;

  /// Shows the window at its designed place and waits until it has the keyboard.
  bool Show() {
    PlaceAtDesignedFrame(*form);
    form->show();
    form->activateWindow();
    return QTest::qWaitForWindowActive(form.get());
  }

  QString Output() const { return ui.RichEdit2->toPlainText(); }
};
