#pragma once
// One entry of the world bend's schedule.

namespace velmo {

struct CurvedParameter {
  float delay = 0;  // game seconds after the previous entry, counted while playing
  float XBendMin = 0, XBendMax = 0;
  float YBendMin = 0, YBendMax = 0;
  float XYBendWait = 0;      // game seconds a reached target is held
  float XYTimeChanging = 0;  // real seconds a change to a new target takes
};

}  // namespace velmo
