/*
 * Keeps the main window alive for the whole message loop and turns an exception from creating,
 * placing or showing it into an error box.
 */
#include "main/startup/run_application.h"

#include <QApplication>
#include <exception>

#include "main/controls/error_box.h"
#include "main/startup/window_placement.h"

int RunApplication(const std::function<std::unique_ptr<QWidget>()>& createMainWindow) {
  try {
    const std::unique_ptr<QWidget> window = createMainWindow();
    PlaceAtDesignedFrame(*window);
    window->show();
    QApplication::exec();
  } catch (...) {
    ShowException(std::current_exception());
  }
  return 0;
}
