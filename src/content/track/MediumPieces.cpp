// Group 2: one thing to read per piece, with room to react: a narrowing, a
// fork round a hole in the middle, a small drop gap, a full-width launch, a
// slider, a slalom, a hanging hazard.

#include "content/track/PieceCatalogue.h"
#include "track/MovingBoxTrap.h"

namespace velmo::content::track {

std::vector<WeightedObject> MediumPieces(platform::Scene& scene) {
  std::vector<WeightedObject> group;
  {
    PieceBuilder p(scene, "Narrowing", kPieceLength);
    p.Floor(0, 3);
    p.Surface(-2, 2, 3, 9);
    p.Floor(9, kPieceLength);
    p.FallZone(-kTrackHalfWidth, -2, 3, 9);
    p.FallZone(2, kTrackHalfWidth, 3, 9);
    p.GemLine(0, 0, 3, 9, 4);
    group.push_back({&p.Finish(), 1.0f});
  }
  {
    PieceBuilder p(scene, "Fork", kPieceLength);
    p.Floor(0, 4);
    p.Surface(-kTrackHalfWidth, -1.2f, 4, 10);
    p.Surface(1.2f, kTrackHalfWidth, 4, 10);
    p.FallZone(-1.2f, 1.2f, 4, 10);
    p.Floor(10, kPieceLength);
    // A gem on each way, so neither looks like the one to cross over to.
    p.Gem(-2.85f, 7);
    p.Gem(2.85f, 7);
    group.push_back({&p.Finish(), 1.0f});
  }
  {
    // The far side sits lower, so a ball that dips over the gap lands on its top.
    PieceBuilder p(scene, "DropGap", kPieceLength);
    p.Floor(0, 5);
    p.FallZone(-kTrackHalfWidth, kTrackHalfWidth, 5, 7);
    p.Floor(7, kPieceLength, -kDrop);
    p.GemArc(0, 4, 8, 0.5f, 4);
    group.push_back({&p.Finish(-kDrop), 1.0f});
  }
  {
    PieceBuilder p(scene, "LaunchWide", kLaunchLength);
    p.Floor(0, 5);
    p.Kicker(-kTrackHalfWidth, kTrackHalfWidth, 1.5f, 3.5f, 0.3f);
    p.LaunchPad(0, 3.5f, 2 * kTrackHalfWidth);
    p.FallZone(-kTrackHalfWidth, kTrackHalfWidth, 5, 17);
    p.Floor(17, kLaunchLength);
    p.GemArc(0, 6, 20, 1.2f, 6);
    group.push_back({&p.Finish(), 0.8f});
  }
  {
    PieceBuilder p(scene, "Slider", kPieceLength);
    p.Floor(0, kPieceLength);
    p.SlidingBox(6, -3, 3, 3);
    p.GemLine(-3.5f, -3.5f, 2, 10, 3);
    group.push_back({&p.Finish(), 1.0f});
  }
  {
    PieceBuilder p(scene, "Slalom", kPieceLength);
    p.Floor(0, kPieceLength);
    // Each block leaves the middle shut and more than half the track open; six and a half units apart.
    p.Obstacle(-2.4f, 4, 4.2f);
    p.Obstacle(2.4f, 10.5f, 4.2f);
    p.GemLine(2.5f, -2.5f, 6, 10, 3);
    group.push_back({&p.Finish(), 0.8f});
  }
  {
    PieceBuilder p(scene, "Pendulum", kPieceLength);
    p.Floor(0, kPieceLength);
    p.SwingingPost(7);
    p.GemLine(0, 0, 1, 4, 3);
    group.push_back({&p.Finish(), 0.8f});
  }
  {
    PieceBuilder p(scene, "BoostCashLane", kPieceLength);
    p.Floor(0, kPieceLength);
    p.BoostCashSlot(-2, 8);
    p.GemLine(2.5f, 2.5f, 2, 10, 4);
    group.push_back({&p.Finish(), 0.5f});
  }
  return group;
}

}  // namespace velmo::content::track
