#pragma once

#include <optional>
#include <string>

/// Whether the window has a display to open on, asked before the application object is made:
/// without one, Qt's X platform would end the process with an abort and a hint to reinstall.
/// Returns what to tell the user (UTF-8, one line on what is missing and one on how to get a
/// display, with the program named as argv[0] has it) when the window would open on X and no X
/// display answers; nothing when one does, and nothing when the platform is not X's to choose:
/// QT_QPA_PLATFORM or -platform names one, or WAYLAND_DISPLAY says the session is Wayland's, which
/// Qt meets on its own.
std::optional<std::string> MissingDisplay(int argc, char** argv);
