/*
 * Checks the spawner that lays the track while the game plays. Spawner() builds the scene, the
 * test then sets groups, waves or limits, one frame runs the start-up, and Play() begins the run;
 * settings have to be in place before that first frame. From then on time is counted in waits of
 * half a second, one piece for each wait while there is room. Later tests follow what steers the
 * choice of piece: the weights, the waves with their level markers, the test path, and the cash
 * box slot to show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SpawnerFixture.h"
#include "track/CashBoxSlot.h"

namespace velmo::test {
namespace {

using platform::Quat;
using platform::Vec3;
using State = GameManager::State;

constexpr int kHalfSecond = 30;  // frames

void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_LT(platform::Distance(a, b), 1e-3f) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                             << ", " << b.y << ", " << b.z << ")";
}

using SpawnerTest = SpawnerFixture;

TEST_F(SpawnerTest, StartUpPlacesTheStartPieceAndTwoBuildingsAtTopLevel) {
  HandleSpawnAndSpeed& s = Spawner();
  s.pathStart = &Piece("Start");
  s.building = &scene().CreateTemplate("Building");
  Frames(1);
  EXPECT_EQ(HandleSpawnAndSpeed::Instance(), &s);
  platform::Object* start = scene().Find("Start");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->parent(), nullptr);
  EXPECT_EQ(start->transform().position(), Vec3(0, 0, 0));
  EXPECT_EQ(start->transform().rotation(), Quat::Identity());
  int count = 0;
  std::vector<Vec3> at;
  std::vector<platform::Object*> all;
  // Find() gives a single object, so the buildings are collected by tag and then by name. A count
  // of two also shows that the template itself is not among them.
  scene().FindWithTag("Untagged", all);
  for (platform::Object* o : all)
    if (o->name() == "Building") {
      ++count;
      EXPECT_EQ(o->parent(), nullptr);
      EXPECT_LT(platform::Angle(o->transform().rotation(), Quat::Euler(45, 0, 0)), 0.01f);
      at.push_back(o->transform().position());
    }
  ASSERT_EQ(count, 2);
  ExpectNear(at[0], {0, 0, 0}, "first building");
  ExpectNear(at[1], {0, -240, 210}, "second building");
  EXPECT_TRUE(Spawned(s).empty());
  EXPECT_TRUE(errors.empty());
}

TEST_F(SpawnerTest, PlacesOnePieceEveryHalfSecondOfPlayAtThePreviousEnd) {
  HandleSpawnAndSpeed& s = Spawner();
  s.pathGroup1 = {{&Piece("A"), 1}};
  Frames(1);
  Play();
  // One frame short of the wait nothing may stand yet; the next frame completes it. Four more
  // waits then make five pieces.
  Frames(kHalfSecond - 1);
  EXPECT_TRUE(Spawned(s).empty()) << "the first piece comes 0.5 s after the start";
  Frames(1);
  ASSERT_EQ(Spawned(s).size(), 1u);
  Frames(4 * kHalfSecond);
  const auto pieces = Spawned(s);
  ASSERT_EQ(pieces.size(), 5u);
  const Quat tilt = Quat::Euler(-45, 0, 0);
  Vec3 expected{0, -5, 5};
  for (size_t i = 0; i < pieces.size(); ++i) {
    ExpectNear(pieces[i]->transform().position(), expected, "piece " + std::to_string(i));
    EXPECT_LT(platform::Angle(pieces[i]->transform().rotation(), tilt), 0.01f);
    // The chain starts at the Begin point, and each piece's End, read in world space, is where the
    // next piece must stand.
    expected = pieces[i]->FindChild("End")->transform().position();
  }
  // Tilted by -45 degrees about x, the 10 units down local -y become about 7.07 down and 7.07
  // ahead.
  ExpectNear(pieces[1]->transform().position() - pieces[0]->transform().position(),
             tilt * Vec3{0, -kPieceLength, 0}, "step");
}

TEST_F(SpawnerTest, PausePlacesOnlyThePieceWhoseWaitWasUnderWay) {
  HandleSpawnAndSpeed& s = Spawner();
  s.pathGroup1 = {{&Piece("A"), 1}};
  Frames(1);
  Play();
  // The first piece comes at frame 30, so the pause falls 10 frames into the second wait. That
  // wait still ends in a piece; the rest of the six paused waits add none.
  Frames(kHalfSecond + 10);
  gm->PauseGame();
  Frames(6 * kHalfSecond);
  EXPECT_EQ(Spawned(s).size(), 2u);
  gm->ResumeGame();
  Frames(kHalfSecond + 1);
  EXPECT_EQ(Spawned(s).size(), 3u);
}

TEST_F(SpawnerTest, WaitsBelowTheLimitOfLivePieces) {
  HandleSpawnAndSpeed& s = Spawner();
  s.pathGroup1 = {{&Piece("A"), 1}};
  s.maxAllowPaths = 3;
  Frames(1);
  Play();
  Frames(10 * kHalfSecond);
  ASSERT_EQ(Spawned(s).size(), 3u);
  scene().Destroy(*Spawned(s)[0]);
  Frames(1);  // gone at the end of this frame; the routine reads the count on the next
  // A freed place is not filled at once: the half-second wait begins only after the routine has
  // seen the lower count, so there are still two pieces here.
  Frames(kHalfSecond);
  EXPECT_EQ(Spawned(s).size(), 2u);
  Frames(2);
  EXPECT_EQ(Spawned(s).size(), 3u);
}

// Every piece the run may place has as many copies ready as may be live at
// once, before play; placing pieces then takes from them.
TEST_F(SpawnerTest, CopiesOfEveryPieceAreReadyBeforePlay) {
  HandleSpawnAndSpeed& s = Spawner();
  s.pathGroup1 = {{&Piece("A"), 1}};
  s.pathGroup2 = {{&Piece("B"), 0}};
  s.pathGroup3 = {{&Piece("C"), 0}};
  s.nextLevelPath = &Piece("Marker");
  s.maxAllowPaths = 3;
  Frames(1);
  // Four templates (A, B, C and the marker) times the limit of 3 make 12. B and C count despite
  // their weight of 0, since a wave can give their groups another weight later.
  EXPECT_EQ(scene().spareCopies(), 4u * 3u);
  Play();
  Frames(10 * kHalfSecond);
  ASSERT_EQ(Spawned(s).size(), 3u);
  EXPECT_EQ(scene().spareCopies(), 4u * 3u - 3u);
}

// A wave's weight replaces that of all pieces in its group, except that 0 leaves their own
// weights: path1Weight 0 keeps 0.3 and 0.7, while 0.5 and 2 overwrite the other two groups.
TEST_F(SpawnerTest, WavesSetTheBallValuesAndTheGroupWeightsInTurn) {
  HandleSpawnAndSpeed& s = Spawner();
  s.pathGroup1 = {{&Piece("E1"), 0.3f}, {&Piece("E2"), 0.7f}};
  s.pathGroup2 = {{&Piece("M1"), 0.9f}};
  s.pathGroup3 = {{&Piece("H1"), 0.25f}};
  UpdateWave first;
  first.velocityContactPath = {0, -6, 6};
  first.speedBallAllow = 12;
  first.rateRotate = 5;
  first.maxAngularVelocity = 9;
  first.path1Weight = 0;
  first.path2Weight = 0.5f;
  first.path3Weight = 2;
  first.spawnPaths = 2;
  UpdateWave second;
  second.path1Weight = 3;
  second.spawnPaths = 2;
  s.updateWaves = {first, second};
  Frames(1);
  EXPECT_EQ(s.candidateWeights(), (std::vector<float>{0.3f, 0.7f, 0.9f, 0.25f})) << "before any wave: own weights";
  Play();
  // No frame has run since Play(), so the first wave must take effect as the game starts and not
  // with the first piece.
  EXPECT_EQ(s.candidateWeights(), (std::vector<float>{0.3f, 0.7f, 0.5f, 2}));
  EXPECT_EQ(gm->vecBallHitPathVelocity, Vec3(0, -6, 6));
  EXPECT_EQ(gm->speedBallAllow, 12);
  EXPECT_EQ(gm->rateRotate, 5);
  EXPECT_EQ(gm->maxAngularVelocity, 9);

  // Each level: its marker and spawnPaths more; the last wave's marker is the last one.
  std::vector<std::string> names;
  // Level 1 is pieces 0 to 2, a marker and its two pieces, and level 2 begins with the marker at
  // 3. Pieces 6 to 8 lie beyond the last wave's two pieces and still bring no third marker.
  for (int i = 0; i < 9; ++i) {
    Frames(kHalfSecond);
    names.push_back(Spawned(s).back()->name());
    if (i == 2) {
      EXPECT_EQ(s.candidateWeights(), (std::vector<float>{0.3f, 0.7f, 0.5f, 2})) << "third piece of level 1";
    }
  }
  // The second wave sets group 1 to 3 and leaves the other weights and the ball speed at their
  // defaults, which are 1 and 15.
  EXPECT_EQ(s.candidateWeights(), (std::vector<float>{3, 3, 1, 1}));
  EXPECT_EQ(gm->speedBallAllow, 15);
  int markers = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const bool marker = names[i] == "Marker";
    markers += marker;
    EXPECT_EQ(marker, i == 0 || i == 3) << "piece " << i << " is " << names[i];
  }
  EXPECT_EQ(markers, 2);
  // The number runs one ahead: after markers 1 and 2 the next would be 3, even though no wave is
  // left to place it.
  EXPECT_EQ(s.levelToMark(), 3);
  // Each marker shows its own level.
  std::vector<NextLevelPath*> shown;
  s.object().GetComponentsInChildren(shown);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0]->textMesh->material().mainTexture, levelTextures[0]);
  EXPECT_EQ(shown[1]->textMesh->material().mainTexture, levelTextures[1]);
  // The markers must not share a material, or the second level's texture would also appear on the
  // first sign.
  EXPECT_NE(shown[0]->textMesh->sharedMaterial(), shown[1]->textMesh->sharedMaterial());
}

// Forty waits would be enough for forty pieces, but the limit left at its default stops the track
// at 12.
TEST_F(SpawnerTest, WithoutWavesOnlyTheFirstPieceIsAMarker) {
  HandleSpawnAndSpeed& s = Spawner();
  s.pathGroup1 = {{&Piece("A"), 1}};
  Frames(1);
  Play();
  Frames(40 * kHalfSecond);
  const auto pieces = Spawned(s);
  ASSERT_EQ(pieces.size(), 12u);
  EXPECT_EQ(pieces[0]->name(), "Marker");
  for (size_t i = 1; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->name(), "A");
}

TEST_F(SpawnerTest, TestPathReplacesTheDrawButNotTheMarkerAndNeedsADraw) {
  HandleSpawnAndSpeed& s = Spawner();
  s.pathGroup1 = {{&Piece("A"), 1}};
  s.testPath = {&Piece("T1"), &Piece("T2")};
  s.useTestPath = true;
  Frames(1);
  // Start-up reports the use of the test path exactly once, and nothing else.
  ASSERT_EQ(errors, (std::vector<std::string>{"TESTING PATH "}));
  Play();
  Frames(11 * kHalfSecond);
  std::set<std::string> names;
  for (platform::Object* o : Spawned(s)) names.insert(o->name());
  EXPECT_EQ(names, (std::set<std::string>{"Marker", "T1", "T2"}));
}

// The test path is set in all four cases, so an empty track shows that a successful draw comes
// first even when its result would be replaced. No marker is placed either. NaN has a case of its
// own because comparisons with it are false, so it could slip past a plain check for weights of
// zero or less.
TEST_F(SpawnerTest, NothingIsPlacedWhileTheDrawFindsNoWeight) {
  struct Case {
    const char* what;
    float weight;
    bool empty;
  };
  for (const Case& c : {Case{"no candidates", 1, true}, Case{"zero weight", 0, false},
                        Case{"negative weight", -1, false}, Case{"NaN weight", std::nanf(""), false}}) {
    Restart();
    HandleSpawnAndSpeed& s = Spawner();
    if (!c.empty) s.pathGroup1 = {{&Piece("A"), c.weight}};
    s.testPath = {&Piece("T")};
    s.useTestPath = true;
    Frames(1);
    Play();
    Frames(6 * kHalfSecond);
    EXPECT_TRUE(Spawned(s).empty()) << c.what;
  }
}

// A slot is a "CashBox" directly under a child of the root, or under a "Boost CashBox" there. With
// two slots the walk stops at the first child that has one.
TEST_F(SpawnerTest, CashBoxSlotWalkFindsTheFirstSlotOfAPiece) {
  struct Case {
    const char* what;
    bool boosted;
    int slots;
    const char* expected;  // path from the root, or null
  };
  for (const Case& c : {Case{"plain", false, 0, nullptr}, Case{"one slot", false, 1, "Slot0/CashBox"},
                        Case{"boosted", true, 1, "Slot0/Boost CashBox/CashBox"},
                        Case{"two slots", false, 2, "Slot0/CashBox"}}) {
    platform::Object& piece = c.slots ? SlotPiece(c.what, c.boosted, c.slots) : Piece(c.what);
    EXPECT_EQ(FindCashBoxSlot(piece), c.expected ? piece.FindChild(c.expected) : nullptr) << c.what;
  }
  // A "Boost CashBox" without its "CashBox", or a "CashBox" two levels down, is no slot.
  platform::Object& odd = Piece("odd");
  scene().CreateTemplate("Boost CashBox", &scene().CreateTemplate("Holder", &odd));
  scene().CreateTemplate("CashBox", &scene().CreateTemplate("Deep", &scene().CreateTemplate("Holder2", &odd)));
  EXPECT_EQ(FindCashBoxSlot(odd), nullptr);
}

// Slotted pieces are numbered in the order they are placed, and plain ones and the marker take no
// number. Index 3 therefore means the fourth piece with a slot, -1 means no box, and 20 lies
// beyond the 12 pieces that can stand at once.
TEST_F(SpawnerTest, OnlyTheSlotWithTheRunsBoxIndexIsShown) {
  struct Case {
    int boxIndex;
    int shownAt;  // ordinal among the slotted pieces, -1 for none
  };
  for (const Case& c : {Case{-1, -1}, Case{0, 0}, Case{3, 3}, Case{20, -1}}) {
    Restart();
    HandleSpawnAndSpeed& s = Spawner();
    s.pathGroup1 = {{&SlotPiece("Slotted", false, 2), 1}, {&SlotPiece("Boosted", true), 1}, {&Piece("Plain"), 1}};
    Frames(1);
    Play(c.boxIndex);
    Frames(12 * kHalfSecond);
    int ordinal = 0;
    for (platform::Object* piece : Spawned(s)) {
      platform::Object* slot = FindCashBoxSlot(*piece);
      if (!slot) continue;
      // The templates hide their first slot, so the chosen one must be switched on and the others
      // must stay off.
      EXPECT_EQ(slot->activeSelf(), ordinal == c.shownAt) << "boxIndex " << c.boxIndex << ", slot " << ordinal;
      // A second slot on the same piece keeps the template's state.
      if (platform::Object* second = piece->FindChild("Slot1/CashBox")) {
        EXPECT_TRUE(second->activeSelf());
      }
      ++ordinal;
    }
    // Index 3 needs at least four slotted pieces; with fewer, its case would pass without a box
    // being shown.
    EXPECT_GT(ordinal, 4) << "enough slotted pieces to tell";
  }
}

}  // namespace
}  // namespace velmo::test
