/*
 * Finds a box's extent along the track axes: the scaled half size is turned once per rotation and
 * scale, then the position is added and the least and greatest of eight corners are taken.
 */
#include "bot/ShapeBox.h"

#include <algorithm>

namespace velmo::bot {

using platform::Vec3;

ShapeBox::Turned ShapeBox::Work(const Turn& turn) const {
  const Vec3 half = Scale(size_, turn.scale) * 0.5f;
  Turned t;
  t.middle = turn.rotation * Scale(center_, turn.scale);
  // Turning a vector around turns its rotation around exactly, so four
  // rotations give all eight corners.
  for (int corner = 0; corner < 4; ++corner)
    t.corners[static_cast<size_t>(corner)] =
        turn.rotation * Vec3{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, -half.z};
  return t;
}

TrackBox ShapeBox::At(const platform::Transform::WorldPose& pose) {
  const Turned& t = turned_.Get({pose.rotation, pose.scale}, [this](const Turn& turn) { return Work(turn); });
  const Vec3 middle = t.middle + pose.position;
  // Starts inside out, so the first corner sets both bounds.
  TrackBox box{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (size_t corner = 0; corner < 8; ++corner) {
    // Corners 4 to 7 mirror 3 to 0 through the middle: corner 6 subtracts corner 1 (+x, -y, -z),
    // which gives (-x, +y, +z).
    const TrackCoords c = ToTrack(corner < 4 ? middle + t.corners[corner] : middle - t.corners[7 - corner]);
    box.min = {std::min(box.min.across, c.across), std::min(box.min.along, c.along), std::min(box.min.height, c.height)};
    box.max = {std::max(box.max.across, c.across), std::max(box.max.along, c.along), std::max(box.max.height, c.height)};
  }
  return box;
}

}  // namespace velmo::bot
