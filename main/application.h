#pragma once

// The application object: its title comes from the executable's name, its icon from the
// program's resources, and an exception that escapes any event handler (a click handler
// above all) is shown in the error box while the program carries on.

#include <QApplication>

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
