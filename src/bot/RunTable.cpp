#include "bot/RunTable.h"

#include <cstdio>

namespace velmo::bot {

std::string RunTable(const std::vector<RunEnd>& ends) {
  std::string text = "run  distance   gems    time  end\n";
  char line[128];
  for (const RunEnd& e : ends) {
    std::snprintf(line, sizeof line, "%3d  %8d  %5d  %6.1f  %.*s\n", e.run, e.distance, e.gems, e.time,
                  static_cast<int>(e.end.size()), e.end.data());
    text += line;
  }
  return text;
}

}  // namespace velmo::bot
