/*
 * Formats the ends in the order given, one row each under a fixed header.
 */
#include "bot/RunTable.h"

#include <cstdio>

namespace velmo::bot {

std::string RunTable(const std::vector<RunEnd>& ends) {
  std::string text = "run  distance   gems    time  end\n";
  char line[128];
  bool continued = false;
  for (size_t i = 0; i < ends.size(); ++i) {
    const RunEnd& e = ends[i];
    // Compares neighbours only, so the ends of one run must stand next to each other.
    continued = continued || (i > 0 && ends[i - 1].run == e.run);
    // A string_view need not end in a null, so its length is passed as the precision.
    std::snprintf(line, sizeof line, "%3d  %8d  %5d  %6.1f  %.*s\n", e.run, e.distance, e.gems, e.time,
                  static_cast<int>(e.end.size()), e.end.data());
    text += line;
  }
  if (continued) text += "(a run continued after a video has a row for each end: " + std::to_string(ends.size()) +
                         " ends in all)\n";
  return text;
}

}  // namespace velmo::bot
