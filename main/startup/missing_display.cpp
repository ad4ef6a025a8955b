#include "main/startup/missing_display.h"

#include <QtGui/qtguiglobal.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// The display Qt's X platform would open: the -display argument's, else DISPLAY's.
std::string DisplayName(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "-display") return argv[i + 1];
  }
  const char* display = std::getenv("DISPLAY");
  return display != nullptr ? display : "";
}

// A name as the terminal can show it: control characters as \xNN.
std::string Shown(std::string_view name) {
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7f) {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      shown += escaped;
    } else {
      shown += c;
    }
  }
  return shown;
}

bool Answers(const std::string& display) {
#if QT_CONFIG(xcb)
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  const bool answers = xcb_connection_has_error(connection) == 0;
  xcb_disconnect(connection);
  return answers;
#else
  static_cast<void>(display);
  return true;  // Qt has no X platform to abort in; whatever it has says for itself.
#endif
}

// The program as it was started, so that the advice works as typed: a name that the shell
// would split or expand goes in single quotes.
std::string StartedAs(int argc, char** argv) {
  const std::string_view name = argc > 0 && argv[0] != nullptr ? argv[0] : "slovokrut";
  bool plain = !name.empty();
  for (const char c : name) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("_./+-").find(c) != std::string_view::npos;
    plain = plain && safe;
  }
  if (plain) return std::string(name);
  std::string quoted = "'";
  for (const char c : name) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return Shown(quoted + "'");
}

std::string HowToGetOne(int argc, char** argv) {
  return "Без графического сеанса окно откроется на виртуальном дисплее: xvfb-run " +
         StartedAs(argc, argv) +
         " (пакеты xvfb и xauth). Командной строке дисплей не нужен: slovokrut-cli.\n";
}

}  // namespace

std::optional<std::string> MissingDisplay(int argc, char** argv) {
  if (Set("QT_QPA_PLATFORM") || Set("WAYLAND_DISPLAY")) return std::nullopt;
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "-platform") return std::nullopt;
  }
  const std::string display = DisplayName(argc, argv);
  std::string words;
  if (display.empty()) {
    words =
        "slovokrut: нет дисплея: окну нужен графический сеанс, а переменные DISPLAY и "
        "WAYLAND_DISPLAY не заданы.\n";
  } else if (!Answers(display)) {
    words =
        "slovokrut: дисплей «" + Shown(display) + "» не отвечает: окну нужен графический сеанс.\n";
  } else {
    return std::nullopt;
  }
  words += HowToGetOne(argc, argv);
  return words;
}
