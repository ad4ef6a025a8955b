// The program's entry: the application object, the main window, the message loop. The
// process ends with exit code 0 on every path but one: with no display to open the window on,
// it says so and how to get one, and ends with 1 before anything starts.

#include <cstdio>
#include <memory>

#include "main/main.h"
#include "main/startup/application.h"
#include "main/startup/missing_display.h"
#include "main/startup/run_application.h"

int main(int argc, char** argv) {
  if (const auto missing = MissingDisplay(argc, argv)) {
    std::fputs(missing->c_str(), stderr);
    return 1;
  }
  TApplication application(argc, argv);
  const int code = RunApplication([] {
    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    return std::unique_ptr<QWidget>(std::move(window));
  });
  Form1 = nullptr;
  return code;
}
