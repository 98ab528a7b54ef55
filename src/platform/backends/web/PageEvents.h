#pragma once
// What the page reports between animation frames: the primary pointer (the
// first finger down, or the mouse) and the back key (Escape, or the phone's
// back gesture, caught as a step back in the page's history). Coordinates are
// CSS pixels from the canvas's top-left.

#include <vector>

namespace velmo::platform {

struct PageEvent {
  enum class Kind { Down = 0, Move = 1, Up = 2, Back = 3 } kind;
  float x = 0, y = 0;
};

// Starts listening on the canvas and the page; once per page.
void InstallPageEvents();

// The events since the last call, oldest first.
std::vector<PageEvent> TakePageEvents();

}  // namespace velmo::platform
