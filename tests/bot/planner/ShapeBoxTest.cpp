// A collider's box in track coordinates, kept from pose to pose, against the
// box worked out from scratch at each pose: all eight corners turned and
// measured one by one. The two must agree to the bit, or the bot's choices
// would hang on what it measured before.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>

#include "bot/ShapeBox.h"

namespace velmo::test {
namespace {

using platform::Quat;
using platform::Transform;
using platform::Vec3;

bot::TrackBox FromScratch(const Transform::WorldPose& w, Vec3 center, Vec3 size) {
  const Vec3 half = Scale(size, w.scale) * 0.5f;
  const Vec3 middle = w.rotation * Scale(center, w.scale) + w.position;
  bot::TrackBox box{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 offset{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z};
    const bot::TrackCoords c = bot::ToTrack(middle + w.rotation * offset);
    box.min = {std::min(box.min.across, c.across), std::min(box.min.along, c.along), std::min(box.min.height, c.height)};
    box.max = {std::max(box.max.across, c.across), std::max(box.max.along, c.along), std::max(box.max.height, c.height)};
  }
  return box;
}

void ExpectSameBits(const bot::TrackBox& got, const bot::TrackBox& want) {
  const float g[] = {got.min.across, got.min.along, got.min.height, got.max.across, got.max.along, got.max.height};
  const float w[] = {want.min.across, want.min.along, want.min.height, want.max.across, want.max.along, want.max.height};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(std::bit_cast<uint32_t>(g[i]), std::bit_cast<uint32_t>(w[i])) << "bound " << i << ": " << g[i] << " vs " << w[i];
}

TEST(ShapeBoxTest, KeptBoxMatchesOneWorkedOutFromScratchAtEveryPose) {
  const Quat tilt = Quat::Euler(45, 0, 0);
  const Quat negativeZero{1, -0.0f, 0, -0.0f};
  // One shape measured pose after pose: sliding keeps the turn, and each
  // change of rotation or scale (also back to one seen before) must turn it again.
  const struct {
    const char* name;
    Transform::WorldPose pose;
  } poses[] = {
      {"placed on the slope", {{0.3f, -2, 7}, tilt, {1, 1, 1}}},
      {"slid sideways", {{2.9f, -2, 7}, tilt, {1, 1, 1}}},
      {"slid down the track", {{2.9f, -9.125f, 14.25f}, tilt, {1, 1, 1}}},
      {"turning about its axis", {{2.9f, -9.125f, 14.25f}, tilt * Quat::Euler(0, 17, 0), {1, 1, 1}}},
      {"turned further and slid", {{-1.1f, -9.125f, 14.25f}, tilt * Quat::Euler(0, 33, 0), {1, 1, 1}}},
      {"back to the first turn", {{-1.1f, -9.125f, 14.25f}, tilt, {1, 1, 1}}},
      {"scaled", {{-1.1f, -9.125f, 14.25f}, tilt, {1.5f, 1, 0.25f}}},
      {"mirrored", {{-1.1f, -9.125f, 14.25f}, tilt, {-1.5f, 1, 0.25f}}},
      {"no turn", {{0, 0, 0}, Quat::Identity(), {1, 1, 1}}},
      {"no turn, with zeros of the other sign", {{0, 0, 0}, negativeZero, {1, 1, 1}}},
  };
  for (const Vec3 center : {Vec3{0, 0, 0}, Vec3{0.25f, 0.5f, -1.75f}}) {
    const Vec3 size{1.3f, 0.7f, 2.9f};
    bot::ShapeBox kept(center, size);
    for (const auto& p : poses) {
      SCOPED_TRACE(std::string(p.name) + (center.x != 0 ? ", off-center" : ", centered"));
      const bot::TrackBox want = FromScratch(p.pose, center, size);
      ExpectSameBits(kept.At(p.pose), want);
      ExpectSameBits(bot::ShapeBox(center, size).At(p.pose), want);
    }
  }
}

}  // namespace
}  // namespace velmo::test
