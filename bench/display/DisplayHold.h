#pragma once
// A connection to the X server held open for as long as it lives.
//
// An X server as xvfb-run starts it resets itself whenever its last client
// disconnects, and a window opened during that reset fails ("Failed to open
// display"). A benchmark that opens one window after another (in its own
// process or in the game's) holds one of these across them, so the server
// always has a client and never resets between two windows.

namespace velmo::bench {

class DisplayHold {
 public:
  DisplayHold();  // holds nothing when no display opens; the windows then fail on their own
  ~DisplayHold();
  DisplayHold(const DisplayHold&) = delete;
  DisplayHold& operator=(const DisplayHold&) = delete;

 private:
  void* display_ = nullptr;
};

}  // namespace velmo::bench
