#include <vector>

#include "BallFixture.h"

namespace velmo::test {
namespace {

class WorldBendTest : public BallFixture {
 protected:
  explicit WorldBendTest(platform::EngineOptions options = {}) : BallFixture(options) {}
  CurvedController& bend() { return *engine().scene().FindObjectOfType<CurvedController>(); }
  platform::CurvedWorld& world() { return *bend().curvedWorld; }
  // The amounts written to the curved world over a number of frames.
  std::vector<float> Record(int frames) {
    std::vector<float> bends;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      bends.push_back(world().bendX());
      bends.push_back(world().bendY());
    }
    return bends;
  }
};

TEST_F(WorldBendTest, AmountsAreWrittenOnlyWhilePlaying) {
  world().bendX(-1);
  Frames(10);
  EXPECT_EQ(world().bendX(), -1) << "the start screen leaves the curved world alone";
  gm().StartGame();
  Frames(1);
  EXPECT_EQ(world().bendX(), bend().XBend);
  Frames(600);  // well into the schedule: the driver is changing the amounts
  gm().PauseGame();
  const float heldX = world().bendX(), heldY = world().bendY();
  Frames(300);
  EXPECT_EQ(world().bendX(), heldX);
  EXPECT_EQ(world().bendY(), heldY);
}

TEST_F(WorldBendTest, EmptyScheduleKeepsTheSceneAmounts) {
  bend().curvedParameters.clear();
  gm().StartGame();
  Frames(600);
  EXPECT_EQ(world().bendX(), 10);
  EXPECT_EQ(world().bendY(), 0);
}

TEST_F(WorldBendTest, TargetsComeFromTheSeededSourceWithinTheEntrysRanges) {
  gm().StartGame();
  const std::vector<float> bends = Record(1200);
  bool moved = false;
  for (size_t i = 0; i < bends.size(); i += 2) {
    EXPECT_GE(bends[i], -4.0f - 1e-4f);
    EXPECT_LE(bends[i], 10.0f + 1e-4f);  // from the scene's 10 toward the first entry's [-4, 4]
    moved = moved || bends[i] != 10;
  }
  EXPECT_TRUE(moved);
  EXPECT_LE(bends[bends.size() - 2], 4.0f + 1e-4f);
}

class SeededBendTest : public WorldBendTest {
 protected:
  SeededBendTest() : WorldBendTest({.seed = 77}) {}
};

TEST_F(SeededBendTest, SameSeedSameBends) {
  gm().StartGame();
  const std::vector<float> first = Record(900);
  // A second process with the same seed replays the same amounts.
  TearDown();
  SetUp();
  gm().StartGame();
  EXPECT_EQ(Record(900), first);
}

}  // namespace
}  // namespace velmo::test
