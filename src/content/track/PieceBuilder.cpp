/*
 * Assembles one track piece as a tree of scene templates, turning track measures (across, along,
 * height) into local positions and box sizes. The constructor creates the root and picks the frame
 * that top-level parts hang from. Shape methods then add to that frame, mostly through two
 * helpers: Part makes something drawn, Volume makes a tagged trigger that may also be drawn.
 * Surface and Kicker are different, since they add solid colliders. Finish comes last, once per
 * piece, adding the catch net and the end point and returning the root. The templates belong to
 * the scene, so that root outlives the builder.
 */
#include "content/track/PieceBuilder.h"

#include <algorithm>
#include <cmath>

#include "ball/MoveToBall.h"
#include "content/track/TrackLook.h"
#include "core/Names.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "track/AutoRotateAround.h"
#include "track/DepartBoxTrap.h"
#include "track/MovingBoxTrap.h"
#include "track/OffsetTexture.h"
#include "track/SetRandomLocalPosition.h"
#include "track/SetupPosAndRotate.h"

namespace velmo::content::track {
namespace {

using platform::Vec3;

constexpr float kSurfaceThickness = 0.5f;
constexpr float kPadLength = 2;
constexpr float kTriggerHeight = 0.8f;  // reaches well into the rolling ball
constexpr float kRadToDeg = 57.2957795f;
constexpr float kTrimWidth = 0.3f;
constexpr float kTrimRise = 0.06f;  // proud of the surface, so its edge reads from afar

// A kerb down both long sides of a surface `width` wide and `length` long, in
// the surface's own frame (its origin at the middle of its starting edge).
// Only drawn: it has no collider, so the ball rolls as it would without it.
platform::MeshPtr EdgeTrim(float width, float length) {
  // The kerb's box is 0.66 high and centred at -0.27, so it spans -0.60 to 0.06: it stands just
  // proud of the surface and reaches 0.1 below the slab's underside. On a surface 9 wide each kerb
  // is centred 4.65 out, so its inner face meets the slab's edge at 4.5 and takes no running
  // width.
  const Vec3 size = TrackSize(kTrimWidth, length, kSurfaceThickness + kTrimRise + 0.1f);
  const float height = kTrimRise - size.z / 2;
  const auto kerb = platform::shapes::Box(size);
  return platform::shapes::Combine({
      {kerb, TrackPoint(-(width + kTrimWidth) / 2, length / 2, height)},
      {kerb, TrackPoint((width + kTrimWidth) / 2, length / 2, height)},
  });
}

}  // namespace

PieceBuilder::PieceBuilder(platform::Scene& scene, std::string name, float length, platform::Object* frame)
    : scene_(scene), root_(&scene.CreateTemplate(std::move(name))), frame_(frame), length_(length) {
  // With a frame given, parts inherit whatever tilt the caller put on it, while the root itself
  // stays untilted.
  if (frame_) frame_->SetParent(root_, false);
  else frame_ = root_;
}

// `size` shapes the box drawn when `mesh` is null and is otherwise ignored. No collider is added
// here, so a caller that needs contact must add its own.
platform::Object& PieceBuilder::Part(const std::string& name, platform::Object& parent, Vec3 at, Vec3 size,
                                     const std::shared_ptr<platform::Material>& material,
                                     const platform::MeshPtr& mesh) {
  platform::Object& o = scene_.CreateTemplate(name, &parent);
  o.transform().localPosition(at);
  o.AddComponent<platform::MeshRenderer>(mesh ? mesh : platform::shapes::Box(size), material);
  return o;
}

// The collider is centred on the object, so a volume that stands on the track must be placed at
// half its height. As a trigger it reports contact without blocking the ball, and the tag tells
// what was touched. A null `look` leaves it invisible.
platform::Object& PieceBuilder::Volume(const std::string& name, std::string_view tag, platform::Object& parent,
                                       Vec3 at, Vec3 size, const std::shared_ptr<platform::Material>& look) {
  platform::Object& o = scene_.CreateTemplate(name, &parent);
  o.tag(std::string(tag));
  o.transform().localPosition(at);
  auto& box = o.AddComponent<platform::BoxCollider>();
  box.size(size);
  box.isTrigger(true);
  if (look) o.AddComponent<platform::MeshRenderer>(platform::shapes::Box(size), look);
  return o;
}

// Needs left < right and along0 < along1, or the box gets a negative size.
platform::Object& PieceBuilder::Surface(float left, float right, float along0, float along1, float height) {
  const Vec3 size = TrackSize(right - left, along1 - along0, kSurfaceThickness);
  // The part's origin is where the surface begins, so a ball put back on it
  // after a continue starts before what lies on the piece.
  platform::Object& o = scene_.CreateTemplate("Surface", frame_);
  o.transform().localPosition(TrackPoint((left + right) / 2, along0, height));
  o.tag(std::string(names::kPath));
  // Half the length on and half the thickness down from the origin, which puts the slab's top face
  // exactly at `height`. Look and collider share this centre and size, so what is seen is what is
  // rolled on.
  const Vec3 middle = TrackPoint(0, (along1 - along0) / 2, -kSurfaceThickness / 2);
  Part("Look", o, middle, size, TrackLook::Get().world, nullptr);
  // The trim is drawn by the surface itself: no object more per surface.
  o.AddComponent<platform::MeshRenderer>(EdgeTrim(right - left, along1 - along0), TrackLook::Get().edge);
  auto& box = o.AddComponent<platform::BoxCollider>();
  box.center(middle);
  box.size(size);
  box.smoothSeams(true);
  box.friction(0.6f);
  return o;
}

platform::Object& PieceBuilder::Kicker(float left, float right, float along0, float along1, float rise) {
  const float run = along1 - along0;
  const float slope = std::atan2(rise, run);
  const Vec3 size = TrackSize(right - left, std::sqrt(run * run + rise * rise), kSurfaceThickness);
  // Vertical distance from the tilted slab's centre to its top face. Lowering the centre by it
  // makes the top face's plane run from height 0 at along0 to `rise` at along1. For a run of 2 and
  // a rise of 0.3 the slope is about 8.5 degrees, the sink 0.253 and the centre height -0.103.
  const float sink = kSurfaceThickness / 2 / std::cos(slope);
  platform::Object& o = Part("Kicker", *frame_, TrackPoint((left + right) / 2, (along0 + along1) / 2, rise / 2 - sink),
                             size, TrackLook::Get().edge, nullptr);
  // Rising along the track: along is -y, so the tilt about x is negative.
  o.transform().localRotation(platform::Quat::Euler(-slope * kRadToDeg, 0, 0));
  o.tag(std::string(names::kPath));
  o.AddComponent<platform::BoxCollider>().size(size);
  return o;
}

platform::Object& PieceBuilder::Gem(float across, float along, float height, platform::Object* under) {
  const TrackLook& look = TrackLook::Get();
  // The empty size is unused because a mesh is passed.
  platform::Object& gem = Part("Gem", under ? *under : *frame_, TrackPoint(across, along, height), {}, look.gem, look.gemMesh);
  gem.tag(std::string(names::kDinamond));
  gem.layer(names::kGemLayer);
  auto& sphere = gem.AddComponent<platform::SphereCollider>();
  sphere.radius(0.45f);
  sphere.isTrigger(true);
  // The magnet's pull, made with the gem and switched on when the magnet reaches it.
  gem.AddComponent<MoveToBall>().enabled(false);
  return gem;
}

// Spaces the gems evenly with one on each end: across -2.5 to 2.5, along 1 to 6 and a count of 4
// give gems at along 1, 2.67, 4.33 and 6. A single gem goes midway, which also avoids dividing by
// zero; a count of zero adds none.
void PieceBuilder::GemLine(float across0, float across1, float along0, float along1, int count) {
  for (int i = 0; i < count; ++i) {
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
    Gem(across0 + (across1 - across0) * t, along0 + (along1 - along0) * t);
  }
}

void PieceBuilder::GemArc(float across, float along0, float along1, float peak, int count) {
  for (int i = 0; i < count; ++i) {
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
    // 4t(1 - t) is 0 at both ends and 1 in the middle, so the arc starts and ends at the usual gem
    // height of 0.7. With an even count no gem sits on the very top: six gems with a peak of 1.2
    // reach about 1.85, not 1.9.
    Gem(across, along0 + (along1 - along0) * t, 0.7f + peak * 4 * t * (1 - t));
  }
}

// `along` is the pad's middle, not its start as in Surface: at 1.5 the pad covers 0.5 to 2.5. The
// trigger spans 0 to 0.8 in height, so it expects a surface at height 0.
platform::Object& PieceBuilder::SpeedPad(float across, float along, float width) {
  platform::Object& pad = Volume("SpeedPad", names::kBoost, *frame_, TrackPoint(across, along, kTriggerHeight / 2),
                                 TrackSize(width, kPadLength, kTriggerHeight), nullptr);
  // Positions under the pad count from the trigger's centre, so half the trigger height is taken
  // off to lay the slab on the road.
  platform::Object& slab = Part("Arrows", pad, TrackPoint(0, 0, 0.03f - kTriggerHeight / 2),
                                TrackSize(width, kPadLength, 0.06f), TrackLook::Get().speedPad, nullptr);
  slab.AddComponent<OffsetTexture>().speed = 2;
  return pad;
}

platform::Object& PieceBuilder::LaunchPad(float across, float along, float width) {
  // Centred on the lip of a kicker that ends at 3.5, the trigger covers 2.5 to 4.5, the last of
  // the ramp and the first unit beyond it.
  platform::Object& pad = Volume("LaunchPad", names::kBoostII, *frame_, TrackPoint(across, along, kTriggerHeight / 2),
                                 TrackSize(width, kPadLength, kTriggerHeight), nullptr);
  Part("Plate", pad, TrackPoint(0, 0, 0.05f - kTriggerHeight / 2), TrackSize(width, kPadLength, 0.1f),
       TrackLook::Get().launchPad, nullptr);
  return pad;
}

platform::Object& PieceBuilder::Obstacle(float across, float along, float width, float height) {
  return Volume("Obstacle", names::kFinish, *frame_, TrackPoint(across, along, height / 2), TrackSize(width, 0.8f, height),
                TrackLook::Get().hazard);
}

platform::Object& PieceBuilder::SideBlock(float along, float width) {
  // Puts the block's outer face on the track's edge. A width of 5.25 gives 1.875, so the block
  // spans -0.75 to 4.5 and leaves 3.75 open; the mirrored entry does the same on the other side.
  const float across = kTrackHalfWidth - width / 2;
  platform::Object& block = Obstacle(across, along, width);
  block.AddComponent<SetRandomLocalPosition>().localPositions = {{-across, 0, 0}, {across, 0, 0}};
  return block;
}

// The zone spans heights -2.1 to -1.1, well under a surface at 0, so it is met only after dropping
// below the running level.
platform::Object& PieceBuilder::FallZone(float left, float right, float along0, float along1) {
  return Volume("FallZone", names::kFalling, *frame_, TrackPoint((left + right) / 2, (along0 + along1) / 2, -1.6f),
                TrackSize(right - left, along1 - along0, 1), nullptr);
}

MovingBoxTrap& PieceBuilder::SlidingBox(float along, float from, float to, float speed, float width) {
  platform::Object& box = Volume("SlidingBox", names::kFinish, *frame_, TrackPoint(from, along, 0.6f),
                                 TrackSize(width, 1, 1.2f), TrackLook::Get().trap);
  auto& trap = box.AddComponent<MovingBoxTrap>();
  trap.axis = MovingBoxTrap::AXIS::X;
  trap.space = Space::Self;
  // Sorted so that A is the lower end whichever way the caller gives the travel; the box still
  // starts at `from`. These are positions of its centre, so the faces reach half a width further.
  trap.posPointA = std::min(from, to);
  trap.posPointB = std::max(from, to);
  trap.randomAxisMin = trap.posPointA;
  trap.randomAxisMax = trap.posPointB;
  trap.movingSpeed = speed;
  return trap;
}

platform::Object& PieceBuilder::PartingGate(float along) {
  platform::Object& gate = scene_.CreateTemplate("PartingGate", frame_);
  gate.transform().localPosition(TrackPoint(0, along, 0.7f));
  const Vec3 size = TrackSize(2.4f, 0.8f, 1.4f);
  // Shut, the boxes meet at the middle and cover -2.4 to 2.4, leaving 2.1 free on each side.
  platform::Object& left = Volume("Left", names::kFinish, gate, {-1.2f, 0, 0}, size, TrackLook::Get().trap);
  platform::Object& right = Volume("Right", names::kFinish, gate, {1.2f, 0, 0}, size, TrackLook::Get().trap);
  auto& trap = gate.AddComponent<DepartBoxTrap>();
  trap.boxLeft = &left;
  trap.boxRight = &right;
  // Parted, each outer face lies on the track's edge (3.3 + 1.2 = 4.5) and the way through the
  // middle is 4.2 wide.
  trap.localLeftPos = {-3.3f, 0, 0};
  trap.localRightPos = {3.3f, 0, 0};
  return gate;
}

// The slot's origin is at road level, so the box is raised by half its side. The trigger is a
// child centred in the drawn box and moves with it.
void PieceBuilder::CashBox(platform::Object& slot) {
  const TrackLook& look = TrackLook::Get();
  const Vec3 size = TrackSize(kCashBoxSide, kCashBoxSide, kCashBoxSide);
  platform::Object& box = Part("CashBox", slot, TrackPoint(0, 0, kCashBoxSide / 2), size, look.cash, look.cashBoxMesh);
  Volume("Crate", names::kCashBox, box, {}, size, nullptr);
}

platform::Object& PieceBuilder::CashSlot(float across, float along) {
  platform::Object& slot = scene_.CreateTemplate("CashSlot", frame_);
  slot.transform().localPosition(TrackPoint(across, along, 0));
  CashBox(slot);
  return slot;
}

platform::Object& PieceBuilder::BoostCashSlot(float across, float along) {
  platform::Object& slot = scene_.CreateTemplate("BoostSlot", frame_);
  slot.transform().localPosition(TrackPoint(across, along, 0));
  platform::Object& boost = scene_.CreateTemplate("Boost CashBox", &slot);
  // The pad lies 3 units before the box, covering 4 to 2 units ahead of it, so `along` must be at
  // least 4 to keep the pad on the piece.
  platform::Object& pad = Volume("SpeedPad", names::kBoost, boost, TrackPoint(0, -3, kTriggerHeight / 2),
                                 TrackSize(2, kPadLength, kTriggerHeight), nullptr);
  Part("Arrows", pad, TrackPoint(0, 0, 0.03f - kTriggerHeight / 2), TrackSize(2, kPadLength, 0.06f),
       TrackLook::Get().speedPad, nullptr);
  CashBox(boost);
  return slot;
}

platform::Object& PieceBuilder::Guidepost(float along) {
  // Spans the full track width up to height 3, so a ball on the track cannot pass beside it.
  platform::Object& post = Volume("Guidepost", names::kGuidepost, *frame_, TrackPoint(0, along, 1.5f),
                                  TrackSize(2 * kTrackHalfWidth, 0.5f, 3), nullptr);
  // The pillars' inner faces are at 4.7, outside the running width, and they have no colliders.
  // Their centres are 0.5 above the trigger's, so they stand from 0 to 4.
  for (float side : {-1.0f, 1.0f})
    Part("Pillar", post, TrackPoint(side * (kTrackHalfWidth + 0.4f), 0, 0.5f), TrackSize(0.4f, 0.4f, 4),
         TrackLook::Get().sign, nullptr);
  Part("Board", post, TrackPoint(0, 0, 2.4f), TrackSize(2 * kTrackHalfWidth + 1.2f, 0.2f, 0.8f), TrackLook::Get().sign,
       nullptr);
  return post;
}

// Uses the same full-width trigger as Guidepost under another tag; the pillars are only drawn.
platform::Object& PieceBuilder::LevelGate(float along) {
  platform::Object& gate = Volume("LevelGate", names::kNextLevel, *frame_, TrackPoint(0, along, 1.5f),
                                  TrackSize(2 * kTrackHalfWidth, 0.5f, 3), nullptr);
  for (float side : {-1.0f, 1.0f})
    Part("Pillar", gate, TrackPoint(side * (kTrackHalfWidth + 0.4f), 0, 0.5f), TrackSize(0.5f, 0.5f, 4),
         TrackLook::Get().gate, nullptr);
  return gate;
}

platform::Object& PieceBuilder::SwingingPost(float along, float height) {
  platform::Object& pivot = scene_.CreateTemplate("Pendulum", frame_);
  pivot.transform().localPosition(TrackPoint(0, along, height));
  // The swing sits on the pivot, so rod and head turn together about the top.
  auto& swing = pivot.AddComponent<SetupPosAndRotate>();
  swing.checkRotate = true;
  swing.speed = 45;
  swing.maxAngle = 18;
  Part("Rod", pivot, TrackPoint(0, 0, -height / 2), TrackSize(0.15f, 0.15f, height), TrackLook::Get().edge, nullptr);
  // Whatever the pivot's height, the head hangs with its centre 0.6 above the road and its
  // underside at 0.05 when straight down. Only the head is a trigger; the rod is just drawn.
  Volume("Head", names::kFinish, pivot, TrackPoint(0, 0, 0.6f - height), TrackSize(1.1f, 0.9f, 1.1f), TrackLook::Get().hazard);
  return pivot;
}

// Decoration without a collider, so the ball is never stopped or caught by it.
platform::Object& PieceBuilder::Spinner(float across, float along) {
  platform::Object& star = Part("Spinner", *frame_, TrackPoint(across, along, 1.5f), TrackSize(0.4f, 0.4f, 2.4f),
                                TrackLook::Get().decor, nullptr);
  star.AddComponent<AutoRotateAround>().speed = 120;
  return star;
}

platform::Object& PieceBuilder::Finish(float endHeight) {
  // The net covers the piece's whole length, 20 units to each side, with its top at -3.75, below
  // the fall zones and any lowered landing.
  Volume("Net", names::kFalling, *frame_, TrackPoint(0, length_ / 2, -4.5f), TrackSize(40, length_, 1.5f), nullptr);
  platform::Object& end = scene_.CreateTemplate("End", frame_);
  // `endHeight` must match the last surface: a piece whose far side lies at -1.2 has to pass -1.2,
  // or the end point sits above its road.
  end.transform().localPosition(TrackPoint(0, length_, endHeight));
  return *root_;
}

}  // namespace velmo::content::track
