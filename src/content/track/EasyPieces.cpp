// Group 1: full-width ground, gems to pick, the odd pad or signpost, and one
// block in the middle with room on both sides: the first thing to steer round.
// Nothing else here can end a run that stays on the track.

#include "content/track/PieceCatalogue.h"

namespace velmo::content::track {

std::vector<WeightedObject> EasyPieces(platform::Scene& scene) {
  std::vector<WeightedObject> group;
  {
    PieceBuilder p(scene, "Straight", kPieceLength);
    p.Floor(0, kPieceLength);
    p.GemLine(0, 0, 3, 9, 4);
    group.push_back({&p.Finish(), 1.0f});
  }
  {
    PieceBuilder p(scene, "GemZigzag", kPieceLength);
    p.Floor(0, kPieceLength);
    p.GemLine(-2.5f, 2.5f, 1, 6, 4);
    p.GemLine(2.5f, -2.5f, 7, 11, 3);
    group.push_back({&p.Finish(), 1.0f});
  }
  {
    PieceBuilder p(scene, "SpeedStraight", kPieceLength);
    p.Floor(0, kPieceLength);
    p.SpeedPad(0, 4);
    p.GemLine(0, 0, 7, 11, 3);
    group.push_back({&p.Finish(), 0.8f});
  }
  {
    PieceBuilder p(scene, "Spinners", kPieceLength);
    p.Floor(0, kPieceLength);
    p.Spinner(-6.5f, 3);
    p.Spinner(6.5f, 9);
    p.GemLine(2, 2, 2, 10, 4);
    group.push_back({&p.Finish(), 0.7f});
  }
  {
    PieceBuilder p(scene, "Signpost", kPieceLength);
    p.Floor(0, kPieceLength);
    p.Guidepost(6);
    p.GemLine(-2, -2, 2, 10, 4);
    group.push_back({&p.Finish(), 0.4f});
  }
  {
    // Gems on both ways round the block, so neither looks like the one to cross over to.
    PieceBuilder p(scene, "MiddleBlock", kPieceLength);
    p.Floor(0, kPieceLength);
    p.Obstacle(0, 9, 2);
    p.GemLine(-2.6f, -2.6f, 3, 11, 3);
    p.GemLine(2.6f, 2.6f, 3, 11, 3);
    group.push_back({&p.Finish(), 1.0f});
  }
  {
    PieceBuilder p(scene, "CashLane", kPieceLength);
    p.Floor(0, kPieceLength);
    p.CashSlot(2.5f, 7);
    p.GemLine(-2, -2, 2, 10, 4);
    group.push_back({&p.Finish(), 0.5f});
  }
  return group;
}

}  // namespace velmo::content::track
