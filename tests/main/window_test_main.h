#pragma once

// Runs a QtTest class under the program's own application object, so that exceptions reach
// the error box the way they do in the program, and records every error box instead of
// waiting for someone to press OK.

#include <QString>
#include <QStringList>
#include <QTest>
#include <utility>

#include "main/controls/error_box.h"
#include "main/startup/application.h"

/// Records every error box instead of showing it, for as long as it lives.
class ShownErrorBoxes {
 public:
  ShownErrorBoxes()
      : previous_(SetErrorBoxPresenter([this](const QString& caption, const QString& text) {
          captions << caption;
          texts << text;
        })) {}
  ~ShownErrorBoxes() { SetErrorBoxPresenter(std::move(previous_)); }
  ShownErrorBoxes(const ShownErrorBoxes&) = delete;
  ShownErrorBoxes& operator=(const ShownErrorBoxes&) = delete;

  QStringList captions;
  QStringList texts;

 private:
  ErrorBoxPresenter previous_;
};

#define SLOVOKRUT_WINDOW_TEST_MAIN(TestClass) \
  int main(int argc, char** argv) {           \
    TApplication application(argc, argv);     \
    TestClass test;                           \
    return QTest::qExec(&test, argc, argv);   \
  }
