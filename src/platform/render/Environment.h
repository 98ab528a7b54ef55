#pragma once
// The light and air of the world: a sky around the camera, one directional
// light with ambient, and distance fog. The sky's colour depends on where one
// looks: the top colour overhead, the horizon colour level with its horizon,
// the below colour looking down past it (so a gap in the world shows depth, not
// the sky). Fog fades geometry into the sky's colour behind it.
// The renderer uses the first active Environment in the scene, or the defaults.

#include "platform/math/Vec.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace velmo::platform {

struct EnvironmentSettings {
  Color skyTop = Color::Hex(0x5fb4ff);
  Color skyHorizon = Color::Hex(0xffd9f0);
  Color skyBelow = Color::Hex(0x8a96ee);
  // How far the horizon is tipped about the world's x axis, degrees: positive
  // lowers it ahead (+z), for a world that runs downhill ahead.
  float horizonTilt = 0;
  // Direction the light travels in (from the sun toward the ground).
  Vec3 lightDirection = Vec3{0.35f, -1.0f, 0.55f}.Normalized();
  Color lightColor = Color::Hex(0xfff6e8) * 0.72f;
  Color ambient = Color::Hex(0x7d86b0);
  float fogStart = 40;
  float fogEnd = 140;
};

class Environment : public ComponentOf<Environment> {
 public:
  EnvironmentSettings settings;
};

}  // namespace velmo::platform
