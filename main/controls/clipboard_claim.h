#pragma once

// Whether a copy of the window holds the system clipboard. On X the clipboard goes to the
// claim made last by the time of the input that asked for it: a Ctrl+C pressed while the
// window was busy is handled with the time of its key, and when another program took the
// clipboard after that key but before the window got to it, the server keeps the other
// program's claim. Qt then only writes a warning; the window tells its user instead.

#include <QKeyEvent>
#include <exception>
#include <stdexcept>

#include "main/controls/error_box.h"

/// A copy that left the clipboard with another program; the copied text is not on it.
class ClipboardNotTaken : public std::runtime_error {
 public:
  ClipboardNotTaken();
};

/// False when the display says another program holds the clipboard; true where nothing says
/// so (no X display, or the window's own clipboard).
bool ClipboardHeld();

/// Reads what the display has sent, user input left waiting, so that the window's idea of
/// the display's time catches up.
void ReadPendingEvents();

/// Runs `copy`, which puts a text on the clipboard. When the display kept the clipboard with
/// another program, the events the window has not read yet (among them the other program's
/// claim, with its time) are read first and `copy` runs once more, now with a time no
/// earlier than that claim. Throws ClipboardNotTaken when the clipboard is still not held.
template <typename Copy>
void TakeClipboard(const Copy& copy) {
  copy();
  if (ClipboardHeld()) return;
  ReadPendingEvents();
  copy();
  if (!ClipboardHeld()) throw ClipboardNotTaken();
}

/// The copy and cut keys of a control with a selection, which `copy` puts on the clipboard and
/// `remove` takes away: the cut removes it only once the clipboard holds it, and a copy that
/// could not take the clipboard is shown in the error box. Returns whether `event` was one.
template <typename Copy, typename Remove>
bool CopyKey(QKeyEvent& event, bool selected, const Copy& copy, const Remove& remove) {
  const bool cut = event.matches(QKeySequence::Cut);
  if (!selected || !(cut || event.matches(QKeySequence::Copy))) return false;
  event.accept();
  try {
    TakeClipboard(copy);
  } catch (...) {
    ShowException(std::current_exception());
    return true;
  }
  if (cut) remove();
  return true;
}
