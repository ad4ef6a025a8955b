#pragma once

// The busy cursor over every window of the program for as long as the object lives. A
// command runs to its end without servicing the window, so the cursor goes to the display
// server at once, not when the event loop next waits.

class BusyCursor {
 public:
  BusyCursor();
  ~BusyCursor();
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};
