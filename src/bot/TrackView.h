#pragma once
// What the bot reads of the live pieces ahead of the ball: the running
// surfaces, the fatal boxes (moving ones with their speed, parting gates at
// their open positions), the fall volumes, launch pads and gems, as boxes in
// track coordinates. Rebuilt from the spawner's pieces at each look.

#include <vector>

#include "bot/TrackFrame.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo::bot {

class TrackView {
 public:
  enum class Kind { Ground, Hazard, Void, Launch, Gem };
  struct Part {
    Kind kind;
    TrackBox box;
    TrackCoords velocity;  // per second, from the last look
  };

  TrackView();
  // Reads every piece under the spawner that reaches from `fromAlong` to `toAlong`.
  void Look(float fromAlong, float toAlong, double now);
  const std::vector<Part>& parts() const { return parts_; }

 private:
  void Read(platform::Object& object, double now);
  void Add(Kind kind, platform::Object& object, double now);
  void AddParting(platform::Object& gate);
  TrackCoords VelocityOf(platform::Object& object, TrackCoords center, double now);

  struct Seen {
    platform::Ref<platform::Object> object;
    TrackCoords center;
    double at;
  };
  std::vector<Part> parts_;
  std::vector<Seen> seen_, seenNext_;
  float fromAlong_ = 0, toAlong_ = 0;
};

}  // namespace velmo::bot
