#pragma once

// The insertion trace on its way to its edit box. The pieces of one command are gathered and
// added to the box's text once, when the command ends or fails: rewriting a long box per
// line would make a long command quadratic. Nothing can look at the box meanwhile.

#include <QString>
#include <string>
#include <string_view>

#include "core/window/buffer_forms.h"
#include "main/commands/cp1251_edge.h"
#include "main/controls/edit.h"

class TraceBox {
 public:
  explicit TraceBox(TEdit& box) : box_(box) {}
  TraceBox(const TraceBox&) = delete;
  TraceBox& operator=(const TraceBox&) = delete;
  ~TraceBox() {
    if (!pieces_.empty()) box_.setText(box_.text() + FromCp1251(pieces_));
  }

  // A piece is a space and a Russian letter, never a stand-in for a character from outside
  // the code page, so the pieces are decoded once, together.
  slovokrut::window::TraceSink Sink() {
    return [this](std::string_view pieces) { pieces_ += pieces; };
  }

 private:
  TEdit& box_;
  std::string pieces_;
};
