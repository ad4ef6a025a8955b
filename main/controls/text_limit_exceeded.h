#pragma once

#include <stdexcept>

/// An edit that would take a pane past its text limit; nothing was changed.
class TextLimitExceeded : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
