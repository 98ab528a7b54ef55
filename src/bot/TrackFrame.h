#pragma once
// Coordinates along the track: across (world x), along (down the 45 degree
// slope) and height (off the slope). Every piece is placed at the same tilt,
// so the parts of a piece are boxes with edges along these axes.

#include "platform/math/Vec.h"

namespace velmo::bot {

struct TrackCoords {
  float across = 0, along = 0, height = 0;
};

inline constexpr platform::Vec3 kDownSlope{0, -0.70710678f, 0.70710678f};
inline constexpr platform::Vec3 kSlopeUp{0, 0.70710678f, 0.70710678f};

constexpr TrackCoords ToTrack(platform::Vec3 world) {
  return {world.x, platform::Dot(world, kDownSlope), platform::Dot(world, kSlopeUp)};
}

// A box in track coordinates.
struct TrackBox {
  TrackCoords min, max;
  bool ContainsFootprint(float across, float along, float margin) const {
    return across >= min.across - margin && across <= max.across + margin && along >= min.along - margin &&
           along <= max.along + margin;
  }
};

}  // namespace velmo::bot
