#pragma once

#include <QWidget>
#include <functional>
#include <memory>

/// Creates the main window, shows it at its designed place and runs the message loop until
/// it closes. A failure on the way is shown in the error box, and a window not shown yet
/// never shows. Returns 0 on every path.
int RunApplication(const std::function<std::unique_ptr<QWidget>()>& createMainWindow);
