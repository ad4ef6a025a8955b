#pragma once

// The application object: its title comes from the executable's name, its icon from the
// program's resources, and the window's font has its stand-in here. A click handler's
// failure is caught on its way out of the handler (guarded_click.h); an exception that
// escapes any other event handler is shown in the error box here, and the program carries on.

#include <QApplication>

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};
