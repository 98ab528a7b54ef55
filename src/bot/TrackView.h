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

#include <cmath>
#include <vector>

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

  struct Part {
    TrackBox box;
    TrackCoords velocity;  // per second, from the last look
    Kind kind;
    bool moves;
    int firstBin, lastBin;  // for one that moves: the bins it may reach
  };

  TrackView();
  // Reads every piece under the spawner between `fromAlong` and `fromAlong` + kBins.
  void Look(float fromAlong, double now);
  const std::vector<Part>& parts() const { return parts_; }
  // The bin of the last look that holds `along`; one outside [0, kBins) holds nothing.
  int BinOf(float along) const { return static_cast<int>(std::floor((along - fromAlong_) / kBinLength)); }

 private:
  // One collider of a piece, as read when the piece first came into view.
  struct Source {
    platform::Ref<platform::Object> object;
    Kind kind;
    platform::Vec3 center, size;  // the collider's, in its object's axes
    bool moves;
    bool parting;             // a parting gate's box: planned for where it opens to
    platform::Vec3 openLocal;  // that place, in the gate's axes
    TrackBox box;              // for one that does not move
    TrackCoords lastCenter;
    double lastSeen = -1;
  };
  struct Piece {
    platform::Ref<platform::Object> root;
    std::vector<Source> sources;
    // Where its boxes that do not move lie along the track: a look that reaches
    // none of that stretch files none of them.
    float fixedFrom = 0, fixedTo = 0;
  };

  Piece& PieceFor(platform::Object& root);
  void Read(Piece& piece, platform::Object& object, bool moving, const platform::Object* gate);
  void Add(Source& source, double now);
  void AddMoving(Source& source, platform::Object& object, double now);
  float ViewEnd() const { return fromAlong_ + kBins * kBinLength; }

  std::vector<Piece> pieces_;
  std::vector<Part> parts_;
  float fromAlong_ = 0;
};

}  // namespace velmo::bot
