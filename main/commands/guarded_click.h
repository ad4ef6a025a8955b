#pragma once

// Every click handler of the window runs through here. For the length of the command the
// busy cursor shows; the window is not serviced meanwhile. Click handlers run inside Qt's
// signal code, which is not built to pass exceptions: a failure unwinding through it leaves
// Qt's own objects behind. A guarded handler shows its failure in the error box right where
// it happens, with the ordinary cursor back, and the window carries on. A command that reads
// a syllable box names that box when its syllable does not fit.

#include <exception>
#include <optional>

#include "main/commands/syllable_text.h"
#include "main/controls/busy_cursor.h"
#include "main/controls/error_box.h"

template <typename Form>
auto GuardedClick(Form* form, void (Form::*handler)(),
                  std::optional<SyllableBox> syllableBox = std::nullopt) {
  return [form, handler, syllableBox] {
    try {
      const BusyCursor busy;
      (form->*handler)();
    } catch (...) {
      ShowException(std::current_exception(), syllableBox ? &*syllableBox : nullptr);
    }
  };
}
