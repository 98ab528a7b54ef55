#pragma once
// Reading a run's JSON Lines trace: the records of a kind that hold a text, with their game time.

#include <sstream>
#include <string>
#include <vector>

namespace velmo::scenario {

struct TraceLine {
  std::string text;
  double t = 0;
};

inline std::vector<TraceLine> Lines(const std::string& trace, const std::string& kind, const std::string& holding = "") {
  std::vector<TraceLine> found;
  std::istringstream in(trace);
  for (std::string line; std::getline(in, line);) {
    if (line.find("\"kind\":\"" + kind + "\"") == std::string::npos) continue;
    if (!holding.empty() && line.find(holding) == std::string::npos) continue;
    const size_t at = line.find("\"t\":");
    found.push_back({line, at == std::string::npos ? 0 : std::stod(line.substr(at + 4))});
  }
  return found;
}

inline std::string Shown(const std::string& screen) { return "\"name\":\"" + screen + "\",\"shown\":true"; }

}  // namespace velmo::scenario
