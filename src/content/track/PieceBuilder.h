#pragma once
// Builds one piece template in the track's own frame: `across` runs to the
// right (+x), `along` down the slope from the piece's start, `height` off the
// running surface. Pieces are placed tilted -45 degrees about x, so in the
// template's local axes along is -y and height is +z.

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Vec.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo {
class MovingBoxTrap;
}

namespace velmo::content::track {

constexpr float kTrackHalfWidth = 4.5f;

// A local position in the track frame.
constexpr platform::Vec3 TrackPoint(float across, float along, float height) { return {across, -along, height}; }
// A box's local size from its width across, length along and height.
constexpr platform::Vec3 TrackSize(float width, float length, float height) { return {width, length, height}; }

class PieceBuilder {
 public:
  // A template named `name`; `frame`, when given, is a template put under the
  // root that holds the track frame instead of it (the start piece is placed untilted).
  PieceBuilder(platform::Scene& scene, std::string name, float length, platform::Object* frame = nullptr);

  platform::Object& root() const { return *root_; }
  float length() const { return length_; }

  // A running surface ("Path"), top at `height`.
  platform::Object& Surface(float left, float right, float along0, float along1, float height = 0);
  // Full width from along0 to along1.
  platform::Object& Floor(float along0, float along1, float height = 0) {
    return Surface(-kTrackHalfWidth, kTrackHalfWidth, along0, along1, height);
  }
  // A slope rising `rise` over its length, ending in a lip the ball flies off.
  platform::Object& Kicker(float left, float right, float along0, float along1, float rise);

  // A gem, under `under` when given (positions then count from it).
  platform::Object& Gem(float across, float along, float height = 0.7f, platform::Object* under = nullptr);
  void GemLine(float across0, float across1, float along0, float along1, int count);
  // Gems over a jump: a hump `peak` high at the middle of along0..along1.
  void GemArc(float across, float along0, float along1, float peak, int count);

  platform::Object& SpeedPad(float across, float along, float width = 2.5f);
  platform::Object& LaunchPad(float across, float along, float width = 2.5f);
  platform::Object& Obstacle(float across, float along, float width, float height = 1.4f);
  // An obstacle against the left or the right side of the track, drawn anew for each copy.
  platform::Object& SideBlock(float along, float width);
  // A "Falling" volume between along0 and along1, under the surface.
  platform::Object& FallZone(float left, float right, float along0, float along1);
  MovingBoxTrap& SlidingBox(float along, float from, float to, float speed, float width = 1.6f);
  // Two boxes closing the middle that part when the ball comes near.
  platform::Object& PartingGate(float along);
  platform::Object& CashSlot(float across, float along);
  platform::Object& BoostCashSlot(float across, float along);
  platform::Object& Guidepost(float along);
  platform::Object& LevelGate(float along);
  // A hazard hanging from a pivot `height` above the track at a random lateral
  // spot; it swings by the wave's chance.
  platform::Object& SwingingPost(float along, float height = 4);
  platform::Object& Spinner(float across, float along);

  // Adds the net that ends a roll off the sides, and the "End" point at the
  // height of the last surface; returns the root.
  platform::Object& Finish(float endHeight = 0);

 private:
  platform::Object& Part(const std::string& name, platform::Object& parent, platform::Vec3 at, platform::Vec3 size,
                         const std::shared_ptr<platform::Material>& material, const platform::MeshPtr& mesh);
  // The cash box and its trigger, standing at `slot`.
  void CashBox(platform::Object& slot);
  platform::Object& Volume(const std::string& name, std::string_view tag, platform::Object& parent,
                           platform::Vec3 at, platform::Vec3 size, const std::shared_ptr<platform::Material>& look);

  platform::Scene& scene_;
  platform::Object* root_;
  platform::Object* frame_;
  float length_;
};

}  // namespace velmo::content::track
