// Group 3: tight lines and timing: a narrow bridge, a parting gate, two
// sliders, a narrow launch, a wide gap on a speed pad, a field of blocks, a
// dog-leg.

#include "content/track/PieceCatalogue.h"
#include "track/MovingBoxTrap.h"

namespace velmo::content::track {

std::vector<WeightedObject> HardPieces(platform::Scene& scene) {
  std::vector<WeightedObject> group;
  {
    PieceBuilder p(scene, "NarrowBridge", kPieceLength);
    p.Floor(0, 2);
    p.Surface(-1.2f, 1.2f, 2, kPieceLength);
    p.FallZone(-kTrackHalfWidth, -1.2f, 2, kPieceLength);
    p.FallZone(1.2f, kTrackHalfWidth, 2, kPieceLength);
    p.GemLine(0, 0, 3, 11, 5);
    group.push_back({&p.Finish(), 1.0f});
  }
  {
    PieceBuilder p(scene, "PartingGate", kPieceLength);
    p.Floor(0, kPieceLength);
    p.PartingGate(7);
    p.GemLine(0, 0, 2, 6, 3);
    group.push_back({&p.Finish(), 1.0f});
  }
  {
    PieceBuilder p(scene, "TwinSliders", kPieceLength);
    p.Floor(0, kPieceLength);
    p.SlidingBox(3.5f, -3.5f, 0, 2.5f);
    p.SlidingBox(10.5f, 0, 3.5f, 3);
    p.GemLine(-3.8f, -3.8f, 6, 11, 2);
    group.push_back({&p.Finish(), 0.9f});
  }
  {
    PieceBuilder p(scene, "LaunchNarrow", kLaunchLength);
    p.Floor(0, 5);
    p.Kicker(-1.5f, 1.5f, 1.5f, 3.5f, 0.3f);
    p.LaunchPad(0, 3.5f, 3);
    p.FallZone(-kTrackHalfWidth, -1.5f, 2.5f, 5);
    p.FallZone(1.5f, kTrackHalfWidth, 2.5f, 5);
    p.FallZone(-kTrackHalfWidth, kTrackHalfWidth, 5, 17);
    p.Surface(-2.5f, 2.5f, 17, kLaunchLength);
    p.FallZone(-kTrackHalfWidth, -2.5f, 17, kLaunchLength);
    p.FallZone(2.5f, kTrackHalfWidth, 17, kLaunchLength);
    p.GemArc(0, 6, 20, 1.2f, 6);
    group.push_back({&p.Finish(), 0.7f});
  }
  {
    PieceBuilder p(scene, "PadGap", kPieceLength);
    p.Floor(0, 4);
    p.SpeedPad(0, 1.5f, 2 * kTrackHalfWidth);
    p.FallZone(-kTrackHalfWidth, kTrackHalfWidth, 4, 7.5f);
    p.Floor(7.5f, kPieceLength, -2 * kDrop);
    p.GemArc(0, 3, 9, 0.6f, 4);
    group.push_back({&p.Finish(-2 * kDrop), 0.8f});
  }
  {
    // Two rows seven units apart, so they read as two: a gate in
    // the middle, then a wall with the way round on one side, drawn for each copy.
    PieceBuilder p(scene, "BlockField", kPieceLength);
    p.Floor(0, kPieceLength);
    p.Obstacle(-3.125f, 3.5f, 2.75f);
    p.Obstacle(3.125f, 3.5f, 2.75f);
    p.SideBlock(10.5f, 5.25f);
    p.Gem(0, 1.5f);
    p.Gem(0, 3.5f);
    group.push_back({&p.Finish(), 0.9f});
  }
  {
    PieceBuilder p(scene, "DogLeg", kPieceLength);
    p.Floor(0, 2);
    p.Surface(-kTrackHalfWidth, 1, 2, 7);
    p.Surface(-1, kTrackHalfWidth, 7, kPieceLength);
    p.FallZone(1, kTrackHalfWidth, 2, 7);
    p.FallZone(-kTrackHalfWidth, -1, 7, kPieceLength);
    p.GemLine(-2, 2, 3, 10, 4);
    group.push_back({&p.Finish(), 0.8f});
  }
  return group;
}

}  // namespace velmo::content::track
