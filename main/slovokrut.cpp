// The program's entry: the application object, the main window, the message loop. The
// process ends with exit code 0 on every path.

#include <memory>

#include "main/application.h"
#include "main/main.h"
#include "main/run_application.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  const int code = RunApplication([] {
    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    return std::unique_ptr<QWidget>(std::move(window));
  });
  Form1 = nullptr;
  return code;
}
