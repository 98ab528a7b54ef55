#include "bot/RunEnd.h"

#include <cmath>
#include <cstdio>

namespace velmo::bot {

std::string RunEnd::TraceMembers() const {
  // Tenths of a second, as fixed text, so equal runs give equal bytes.
  char time_text[32];
  std::snprintf(time_text, sizeof time_text, "%.1f", std::round(time * 10) / 10);
  return "\"distance\":" + std::to_string(distance) + ",\"gems\":" + std::to_string(gems) +
         ",\"cash\":" + std::to_string(cash) + ",\"time\":" + time_text + ",\"end\":\"" + std::string(end) +
         "\",\"level\":" + std::to_string(level) + ",\"piece\":\"" + piece + "\"";
}

}  // namespace velmo::bot
