#pragma once

// Click handlers run inside Qt's signal code, which is not built to pass exceptions: a
// failure unwinding through it leaves Qt's own objects behind. A guarded handler shows its
// failure in the error box right where it happens, and the window carries on.

#include <exception>

#include "main/error_box.h"

template <typename Form>
auto GuardedClick(Form* form, void (Form::*handler)()) {
  return [form, handler] {
    try {
      (form->*handler)();
    } catch (...) {
      ShowException(std::current_exception());
    }
  };
}
