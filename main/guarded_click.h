#pragma once

// Every click handler of the window runs through here. For the length of the command the
// busy cursor shows; the window is not serviced meanwhile. Click handlers run inside Qt's
// signal code, which is not built to pass exceptions: a failure unwinding through it leaves
// Qt's own objects behind. A guarded handler shows its failure in the error box right where
// it happens, with the ordinary cursor back, and the window carries on.

#include <exception>

#include "main/busy_cursor.h"
#include "main/error_box.h"

template <typename Form>
auto GuardedClick(Form* form, void (Form::*handler)()) {
  return [form, handler] {
    try {
      const BusyCursor busy;
      (form->*handler)();
    } catch (...) {
      ShowException(std::current_exception());
    }
  };
}
