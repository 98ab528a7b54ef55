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

  // "distance":412,"gems":9,"cash":0,"time":57.3,"end":"Falling"
  std::string TraceMembers() const;
};

}  // namespace velmo::bot
