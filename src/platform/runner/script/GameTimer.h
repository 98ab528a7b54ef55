#pragma once
// Game seconds since a command's first frame, for commands that span frames.

#include <optional>

#include "platform/app/Engine.h"

namespace velmo::platform::runner {

class GameTimer {
 public:
  // Frame times are sums of 1/60 s steps: compare with a little slack.
  static constexpr double kSlack = 1e-9;

  // Starts on the first call.
  double Elapsed(Engine& engine) {
    double now = engine.clock().time();
    if (!start_) start_ = now;
    return now - *start_;
  }
  bool Reached(Engine& engine, double seconds) { return Elapsed(engine) + kSlack >= seconds; }

 private:
  std::optional<double> start_;
};

}  // namespace velmo::platform::runner
