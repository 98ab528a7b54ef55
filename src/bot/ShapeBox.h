#pragma once
// A collider's box (its center and size in its object's axes) as a box in
// track coordinates, at a world pose of its object. What the pose's rotation
// and scale make of it is kept, so a box that only slides is measured again
// with additions alone, to the same bits as from scratch.

#include <array>

#include "bot/TrackFrame.h"
#include "platform/math/LastResult.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/Transform.h"

namespace velmo::bot {

class ShapeBox {
 public:
  ShapeBox() = default;
  ShapeBox(platform::Vec3 center, platform::Vec3 size) : center_(center), size_(size) {}

  TrackBox At(const platform::Transform::WorldPose& pose);

 private:
  struct Turn {
    platform::Quat rotation;
    platform::Vec3 scale;
  };
  // What a turn makes of the box: its middle from the object's position, and
  // corners 0 to 3 from the middle. Corner i lies at +x for bit 0 of i, +y for
  // bit 1 and +z for bit 2, so corner 7 - i is corner i turned around.
  struct Turned {
    platform::Vec3 middle;
    std::array<platform::Vec3, 4> corners;
  };
  Turned Work(const Turn& turn) const;

  platform::Vec3 center_{}, size_{};
  platform::LastResult<Turn, Turned> turned_;
};

}  // namespace velmo::bot
