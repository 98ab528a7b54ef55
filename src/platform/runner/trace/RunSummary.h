#pragma once
// The short account --summary prints at the end: frames, game seconds, the
// phases seen (in the order they first came), and the runs played.

#include <cstdint>
#include <string>
#include <vector>

namespace velmo::platform {
class Engine;
}

namespace velmo::platform::runner {

class RunSummary {
 public:
  // Listens to the engine's telemetry from now on.
  void Listen(Engine& engine);
  std::string Text(uint64_t frames, double gameSeconds, uint64_t seed) const;

 private:
  std::vector<std::string> phases_;
  std::vector<std::string> runs_;  // each run record's members
};

}  // namespace velmo::platform::runner
