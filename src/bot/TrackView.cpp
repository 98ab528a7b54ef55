#include "bot/TrackView.h"

#include <algorithm>
#include <cmath>

#include "core/Names.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "track/DepartBoxTrap.h"
#include "track/HandleSpawnAndSpeed.h"
#include "track/MovingBoxTrap.h"
#include "track/SetupPosAndRotate.h"

namespace velmo::bot {
namespace {

using platform::Vec3;

// Room for every part of the live pieces, so a look allocates nothing.
constexpr size_t kMostParts = 1024;
// More than any piece has objects, so a slot's list, taken by one piece after
// another, is sized once.
constexpr size_t kSourcesPerPiece = 32;

TrackCoords Center(const TrackBox& b) {
  return {(b.min.across + b.max.across) / 2, (b.min.along + b.max.along) / 2, (b.min.height + b.max.height) / 2};
}

TrackBox Shifted(TrackBox b, TrackCoords d) {
  b.min = {b.min.across + d.across, b.min.along + d.along, b.min.height + d.height};
  b.max = {b.max.across + d.across, b.max.along + d.along, b.max.height + d.height};
  return b;
}

// A part that does not move: its box, where it counts and the lanes there.
void Fix(TrackView::Part& part, const TrackBox& box) {
  const float margin = TrackView::MarginOf(part.kind);
  part.box = box;
  part.fromAlong = box.min.along - margin;
  part.toAlong = box.max.along + margin;
  part.fromAcross = box.min.across - margin;
  part.toAcross = box.max.across + margin;
  part.lanes = LanesIn(part.fromAcross, part.toAcross);
}

bool KindOf(const platform::Object& o, TrackView::Kind& kind) {
  const std::string& tag = o.tag();
  if (tag == names::kPath) kind = TrackView::Kind::Ground;
  else if (tag == names::kFinish) kind = TrackView::Kind::Hazard;
  else if (tag == names::kFalling) kind = TrackView::Kind::Void;
  else if (tag == names::kBoostII) kind = TrackView::Kind::Launch;
  else if (tag == names::kDinamond) kind = TrackView::Kind::Gem;
  else if (tag == names::kCashBox) kind = TrackView::Kind::CashBox;
  else return false;
  return true;
}

}  // namespace

TrackView::TrackView() {
  parts_.reserve(kMostParts);
  pieces_.reserve(32);
}

bool TrackView::Piece::ReadFrom(const platform::Object& object) const {
  return root.handle() == object.handle() && root.table() == object.tableId();
}

TrackView::Piece& TrackView::PieceFor(platform::Object& root, size_t& hint) {
  for (size_t i = 0; i < pieces_.size(); ++i)
    if (pieces_[i].ReadFrom(root)) {
      hint = i + 1;
      return pieces_[i];
    }
  // A removed piece's slot is taken again, its list kept, so a look makes nothing new.
  auto dead = std::find_if(pieces_.begin(), pieces_.end(), [](const Piece& p) { return !p.root; });
  Piece* slot = dead != pieces_.end() ? &*dead : nullptr;
  if (!slot) {
    slot = &pieces_.emplace_back();
    slot->sources.reserve(kSourcesPerPiece);
  }
  hint = static_cast<size_t>(slot - pieces_.data()) + 1;
  slot->root = &root;
  slot->sources.clear();
  for (platform::Object* child : root.children()) Read(*slot, *child, false, nullptr);
  // Boxes that do not move first, by where they begin to count, so a look hands them over in order along the track.
  std::sort(slot->sources.begin(), slot->sources.end(), [](const Source& a, const Source& b) {
    return !a.moves && (b.moves || a.part.fromAlong < b.part.fromAlong);
  });
  slot->fixedFrom = 1e9f;
  slot->fixedTo = -1e9f;
  slot->fixedCount = 0;
  for (const Source& s : slot->sources)
    if (!s.moves) {
      slot->fixedFrom = std::min(slot->fixedFrom, s.part.box.min.along);
      slot->fixedTo = std::max(slot->fixedTo, s.part.box.max.along);
      ++slot->fixedCount;
    }
  return *slot;
}

void TrackView::Read(Piece& piece, platform::Object& object, bool moving, const platform::Object* gate) {
  const auto* parting = object.GetComponent<DepartBoxTrap>();
  if (parting) gate = &object;
  moving = moving || parting || object.GetComponent<MovingBoxTrap>() || object.GetComponent<SetupPosAndRotate>();
  Kind kind;
  if (KindOf(object, kind)) {
    Source s{&object, kind, {}, moving && kind == Kind::Hazard, false, {}, {}, {}, -1};
    bool shaped = true;
    if (auto* b = object.GetComponent<platform::BoxCollider>()) {
      s.shape = ShapeBox(b->center(), b->size());
    } else if (auto* sphere = object.GetComponent<platform::SphereCollider>()) {
      s.shape = ShapeBox(sphere->center(), Vec3::One() * (2 * sphere->radius()));
    } else {
      shaped = false;
    }
    if (shaped) {
      if (gate && kind == Kind::Hazard) {
        // A gate opens as the ball comes near: what matters is where its boxes end up.
        const auto& trap = *gate->GetComponent<DepartBoxTrap>();
        s.parting = trap.boxLeft.get() == &object || trap.boxRight.get() == &object;
        s.openLocal = trap.boxLeft.get() == &object ? trap.localLeftPos : trap.localRightPos;
      }
      s.part = {{}, {}, kind, s.moves};
      if (!s.moves) Fix(s.part, s.shape.At(object.transform().World()));
      piece.sources.push_back(s);
    }
  }
  for (platform::Object* child : object.children()) Read(piece, *child, moving, gate);
}

void TrackView::Look(float fromAlong, double now, float fixedReach) {
  parts_.clear();
  fromAlong_ = fromAlong;
  fixedEnd_ = fromAlong + std::min(fixedReach, kBins * kBinLength);
  // No margin is below this, so a fixed box that begins to count beyond it begins beyond the reach.
  constexpr float kLeastMargin = -0.15f;
  static_assert(MarginOf(Kind::Ground) >= kLeastMargin && MarginOf(Kind::Hazard) >= kLeastMargin);
  HandleSpawnAndSpeed* spawner = HandleSpawnAndSpeed::Instance();
  if (!spawner) return;
  size_t hint = 0;
  for (platform::Object* root : spawner->object().children()) {
    if (!root->activeInHierarchy()) continue;
    // Pieces keep their order under the spawner, so the slot after the one last found is the likely one.
    Piece& piece = hint < pieces_.size() && pieces_[hint].ReadFrom(*root) ? pieces_[hint++] : PieceFor(*root, hint);
    // Boxes that do not move are tested against the reach before their objects are looked up.
    if (piece.fixedTo >= fromAlong_ && piece.fixedFrom <= fixedEnd_)
      for (size_t i = 0; i < piece.fixedCount; ++i) {
        Source& s = piece.sources[i];
        if (s.part.fromAlong + kLeastMargin > fixedEnd_) break;  // and so do the rest, in order
        if (s.part.box.max.along < fromAlong_ || s.part.box.min.along > fixedEnd_) continue;
        const platform::Object* object = s.object.get();
        if (object && object->activeInHierarchy()) parts_.push_back(&s.part);
      }
    for (size_t i = piece.fixedCount; i < piece.sources.size(); ++i)
      if (platform::Object* object = piece.sources[i].object.get(); object && object->activeInHierarchy())
        AddMoving(piece.sources[i], *object, now);
  }
}

void TrackView::AddMoving(Source& s, platform::Object& object, double now) {
  Part& part = s.part;
  part.box = s.shape.At(object.transform().World());
  part.velocity = {};
  const TrackCoords center = Center(part.box);
  if (s.lastSeen >= 0 && now > s.lastSeen) {
    const float dt = static_cast<float>(now - s.lastSeen);
    part.velocity = {(center.across - s.lastCenter.across) / dt, (center.along - s.lastCenter.along) / dt,
                     (center.height - s.lastCenter.height) / dt};
  }
  s.lastCenter = center;
  s.lastSeen = now;
  if (const platform::Transform* gate = object.transform().parent(); s.parting && gate) {
    part.box = Shifted(part.box, ToTrack(gate->TransformPoint(s.openLocal) - object.transform().position()));
    part.velocity = {};
  }
  if (part.box.max.along < fromAlong_ || part.box.min.along > ViewEnd()) return;
  // A box seen moving may be a little further along by the time it matters.
  const float spread = part.velocity.along != 0 || part.velocity.across != 0 ? 1.5f : 1.0f;
  part.firstBin = std::max(0, Floor((part.box.min.along - spread - fromAlong_) / kBinLength));
  part.lastBin = std::min(kBins - 1, Floor((part.box.max.along + spread - fromAlong_) / kBinLength));
  parts_.push_back(&part);
}

}  // namespace velmo::bot
