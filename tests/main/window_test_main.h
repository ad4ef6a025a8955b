#pragma once

// Runs a QtTest class under the program's own application object, so that exceptions reach
// the error box the way they do in the program, and records every error box instead of
// waiting for someone to press OK.

#include <QString>
#include <QStringList>
#include <QTest>

#include "main/application.h"
#include "main/error_box.h"

struct ShownErrorBoxes {
  QStringList captions;
  QStringList texts;

  void Install() {
    captions.clear();
    texts.clear();
    SetErrorBoxPresenter([this](const QString& caption, const QString& text) {
      captions << caption;
      texts << text;
    });
  }
};

#define SLOVOKRUT_WINDOW_TEST_MAIN(TestClass) \
  int main(int argc, char** argv) {           \
    TApplication application(argc, argv);     \
    TestClass test;                           \
    return QTest::qExec(&test, argc, argv);   \
  }
