#pragma once
// One end of a run as the trace and the runs table show it. A continued run
// ends twice.

#include <cstdint>
#include <string>
#include <string_view>

namespace velmo::bot {

struct RunEnd {
  int run = 0;  // counted from 1
  int32_t distance = 0;
  int32_t gems = 0;
  int32_t cash = 0;  // cents won
  double time = 0;   // seconds of play
  std::string_view end;  // "Falling", "Finish" or "Timeout"
  int32_t level = 1;     // the level the ball was in: 1 until it passes its first level gate
  // The kind of track piece (its template's name) that ended the run: the one
  // holding the hazard hit or the fall zone entered, or the one last touched
  // for a fall with no ground or a time-out; "none" when there was none.
  std::string piece = "none";

  // "distance":412,"gems":9,"cash":0,"time":57.3,"end":"Falling","level":2,"piece":"DropGap"
  std::string TraceMembers() const;
};

}  // namespace velmo::bot
