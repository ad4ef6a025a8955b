#include "main/application.h"

#include <QFont>
#include <QIcon>
#include <exception>

#include "main/application_title.h"
#include "main/error_box.h"

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(ApplicationTitle(applicationFilePath()));
  setDesktopFileName(QStringLiteral("ru.slovokrut.Slovokrut"));
  setWindowIcon(QIcon(QStringLiteral(":/icons/slovokrut.png")));
  // The window asks for MS Sans Serif 8 pt; where it is missing, a sans serif with Cyrillic
  // letters of the same 11-pixel height stands in.
  QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                             {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                              QStringLiteral("Sans Serif")});
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowException(std::current_exception());
    return true;
  }
}
