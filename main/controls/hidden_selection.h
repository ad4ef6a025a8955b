#pragma once

// The panes and the edit boxes hide their selection while they have no focus. Both draw a
// selection in a colour group's highlight colours, so making those the group's plain text
// colours hides it there and leaves the selection itself as it was.

#include <QPalette>

inline void HideSelection(QPalette& colours, QPalette::ColorGroup group) {
  colours.setBrush(group, QPalette::Highlight, colours.brush(group, QPalette::Base));
  colours.setBrush(group, QPalette::HighlightedText, colours.brush(group, QPalette::Text));
}
