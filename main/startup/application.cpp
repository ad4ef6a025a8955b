#include "main/startup/application.h"

#include <QFont>
#include <QIcon>
#include <exception>

#include "main/controls/error_box.h"
#include "main/startup/application_title.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitle(applicationFilePath()));
  setDesktopFileName(QStringLiteral("ru.slovokrut.Slovokrut"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/slovokrut.png")));
  // The window asks for MS Sans Serif 8 pt, whose widths its layout was drawn with. Where it
  // is missing, Liberation Sans Narrow stands in: of the Cyrillic sans serifs at hand it is the
  // one whose every caption fits the box the layout gives it, with some room to spare for
  // other hinting. The others each run a pixel or more past a label's width.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("Liberation Sans Narrow"),
                              QStringLiteral("Liberation Sans"), QStringLiteral("Sans Serif")});
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowException(std::current_exception());
    return true;
  }
}
