#pragma once
// What the bot reads of the live pieces ahead of the ball: the running
// surfaces, the fatal boxes (moving ones with their speed, parting gates at
// their open positions), the fall volumes, launch pads, gems and the run's
// cash box when one is shown, as boxes in
// track coordinates with their kind. Pieces do not move once placed, so each
// is read once; only the boxes that move are measured again at each look.
//
// A moving box is only looked for near where it is now: the bins of track
// (kBinLength long, counted from the look's start) it may reach come with it.
// A box that does not move needs none: its own extent bounds it.

#include <vector>

#include "bot/Lanes.h"
#include "bot/ShapeBox.h"
#include "bot/TrackFrame.h"
#include "platform/math/Vec.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"

namespace velmo::bot {

class TrackView {
 public:
  enum class Kind { Ground, Hazard, Void, Launch, Gem, CashBox };
  static constexpr int kKinds = 6;
  static constexpr float kBinLength = 1;  // along, per bin
  static constexpr int kBins = 48;

  // How far beyond its box a part counts for the ball's middle: for a fatal
  // box the ball's radius and a clearance; a negative margin asks for that
  // much of the box under the ball.
  static constexpr float kBallRadius = 0.5f;
  static constexpr float MarginOf(Kind kind) {
    switch (kind) {
      case Kind::Ground: return -0.15f;
      case Kind::Hazard: return kBallRadius + 0.3f;
      case Kind::Gem: return 0.4f;
      default: return 0;
    }
  }

  struct Part {
    TrackBox box;
    TrackCoords velocity;  // per second, from the last look
    Kind kind;
    bool moves;
    int firstBin = 0, lastBin = 0;  // for one that moves: the bins it may reach
    // For one that does not move: where it counts (its box with its kind's
    // margin, ends included) and the lanes in that stretch of x.
    float fromAlong = 0, toAlong = 0, fromAcross = 0, toAcross = 0;
    Lanes lanes = 0;
  };

  // std::floor's value as an int, for any x an int holds.
  static constexpr int Floor(float x) {
    const int i = static_cast<int>(x);
    return static_cast<float>(i) > x ? i - 1 : i;
  }

  TrackView();
  // Reads every piece under the spawner between `fromAlong` and `fromAlong` +
  // kBins, the boxes that do not move only up to `fixedReach` beyond `fromAlong`.
  void Look(float fromAlong, double now, float fixedReach = kBins * kBinLength);
  // The parts of the last look; they stay put until the next.
  const std::vector<const Part*>& parts() const { return parts_; }
  // The bin of the last look that holds `along`; one outside [0, kBins) holds nothing.
  int BinOf(float along) const { return Floor((along - fromAlong_) / kBinLength); }

 private:
  // One collider of a piece, as read when the piece first came into view.
  struct Source {
    platform::Ref<platform::Object> object;
    Kind kind;
    ShapeBox shape;  // the collider's
    bool moves;
    bool parting;             // a parting gate's box: planned for where it opens to
    platform::Vec3 openLocal;  // that place, in the gate's axes
    Part part;                 // as a look hands it over; for one that moves, as of the last look
    TrackCoords lastCenter;
    double lastSeen = -1;
  };
  struct Piece {
    platform::Ref<platform::Object> root;
    std::vector<Source> sources;
    // Where its boxes that do not move lie along the track: a look that reaches
    // none of that stretch files none of them.
    float fixedFrom = 0, fixedTo = 0;
    size_t fixedCount = 0;  // those boxes, first in `sources`
    bool ReadFrom(const platform::Object& object) const;
  };

  // The piece read from `root`, read now if it is new; `hint` becomes the slot after it.
  Piece& PieceFor(platform::Object& root, size_t& hint);
  void Read(Piece& piece, platform::Object& object, bool moving, const platform::Object* gate);
  void AddMoving(Source& source, platform::Object& object, double now);
  float ViewEnd() const { return fromAlong_ + kBins * kBinLength; }

  std::vector<Piece> pieces_;
  std::vector<const Part*> parts_;
  float fromAlong_ = 0;
  float fixedEnd_ = 0;  // the last look's reach for boxes that do not move
};

}  // namespace velmo::bot
