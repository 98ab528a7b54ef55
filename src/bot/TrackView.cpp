#include "bot/TrackView.h"

#include <algorithm>
#include <array>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "track/DepartBoxTrap.h"
#include "track/HandleSpawnAndSpeed.h"

namespace velmo::bot {
namespace {

using platform::Vec3;

// The box of a collider's shape, in track coordinates.
TrackBox BoxOf(const platform::Object& object, Vec3 localCenter, Vec3 size) {
  const platform::Transform& t = object.transform();
  const Vec3 half = Scale(size, t.lossyScale()) * 0.5f;
  const platform::Quat rotation = t.rotation();
  const Vec3 center = t.TransformPoint(localCenter);
  TrackBox box{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 offset{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y, (corner & 4) ? half.z : -half.z};
    const TrackCoords c = ToTrack(center + rotation * offset);
    box.min = {std::min(box.min.across, c.across), std::min(box.min.along, c.along), std::min(box.min.height, c.height)};
    box.max = {std::max(box.max.across, c.across), std::max(box.max.along, c.along), std::max(box.max.height, c.height)};
  }
  return box;
}

TrackCoords Center(const TrackBox& b) {
  return {(b.min.across + b.max.across) / 2, (b.min.along + b.max.along) / 2, (b.min.height + b.max.height) / 2};
}

}  // namespace

TrackView::TrackView() {
  parts_.reserve(512);
  seen_.reserve(128);
  seenNext_.reserve(128);
}

void TrackView::Look(float fromAlong, float toAlong, double now) {
  parts_.clear();
  seenNext_.clear();
  fromAlong_ = fromAlong;
  toAlong_ = toAlong;
  if (HandleSpawnAndSpeed* spawner = HandleSpawnAndSpeed::Instance())
    for (platform::Object* piece : spawner->object().children())
      if (piece->activeInHierarchy()) Read(*piece, now);
  seen_.swap(seenNext_);
}

void TrackView::Read(platform::Object& object, double now) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<DepartBoxTrap>()) {
    AddParting(object);
    return;
  }
  const std::string& tag = object.tag();
  if (tag == "Path") Add(Kind::Ground, object, now);
  else if (tag == "Finish") Add(Kind::Hazard, object, now);
  else if (tag == "Falling") Add(Kind::Void, object, now);
  else if (tag == "Boost II") Add(Kind::Launch, object, now);
  else if (tag == "Dinamond") Add(Kind::Gem, object, now);
  for (platform::Object* child : object.children()) Read(*child, now);
}

void TrackView::Add(Kind kind, platform::Object& object, double now) {
  TrackBox box;
  if (auto* b = object.GetComponent<platform::BoxCollider>())
    box = BoxOf(object, b->center(), b->size());
  else if (auto* s = object.GetComponent<platform::SphereCollider>())
    box = BoxOf(object, s->center(), Vec3::One() * (2 * s->radius()));
  else
    return;
  if (box.max.along < fromAlong_ || box.min.along > toAlong_) return;
  const TrackCoords velocity = kind == Kind::Hazard ? VelocityOf(object, Center(box), now) : TrackCoords{};
  parts_.push_back({kind, box, velocity});
}

// A gate opens as the ball comes near: what matters is where its boxes end up.
void TrackView::AddParting(platform::Object& gate) {
  const auto& trap = *gate.GetComponent<DepartBoxTrap>();
  const std::array<std::pair<platform::Object*, Vec3>, 2> boxes{
      {{trap.boxLeft.get(), trap.localLeftPos}, {trap.boxRight.get(), trap.localRightPos}}};
  for (const auto& [box, open] : boxes) {
    if (!box) continue;
    auto* collider = box->GetComponent<platform::BoxCollider>();
    if (!collider) continue;
    const Vec3 shift = gate.transform().TransformPoint(open) - box->transform().position();
    TrackBox b = BoxOf(*box, collider->center(), collider->size());
    const TrackCoords d = ToTrack(shift);
    b.min = {b.min.across + d.across, b.min.along + d.along, b.min.height + d.height};
    b.max = {b.max.across + d.across, b.max.along + d.along, b.max.height + d.height};
    if (b.max.along >= fromAlong_ && b.min.along <= toAlong_) parts_.push_back({Kind::Hazard, b, {}});
  }
}

TrackCoords TrackView::VelocityOf(platform::Object& object, TrackCoords center, double now) {
  TrackCoords velocity{};
  const platform::Ref<platform::Object> ref(&object);
  for (const Seen& s : seen_)
    if (s.object == ref && now > s.at) {
      const float dt = static_cast<float>(now - s.at);
      velocity = {(center.across - s.center.across) / dt, (center.along - s.center.along) / dt,
                  (center.height - s.center.height) / dt};
      break;
    }
  if (seenNext_.size() < seenNext_.capacity()) seenNext_.push_back({ref, center, now});
  return velocity;
}

}  // namespace velmo::bot
