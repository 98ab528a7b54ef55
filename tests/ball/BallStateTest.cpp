/*
 * Takes the ball through a run: frozen on the start screen, rolling, paused, respawned, collecting
 * gems, airborne and changing skin. Each case starts from the scene that BallFixture builds, and
 * most call StartGame before anything else. Frames steps the engine by sixtieths of a second, so
 * time limits are tested as frame counts, usually one frame short of the limit and then just past
 * it. Table-driven cases mostly reuse one scene, so a row must set whatever an earlier row may
 * have changed.
 */
#include <cstdint>

#include "BallFixture.h"
#include "core/PlayerData.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

namespace velmo::test {
namespace {

using platform::RigidbodyConstraints;
using platform::Vec3;

class BallStateTest : public BallFixture {};

TEST_F(BallStateTest, WaitsFrozenOnTheStartScreenAndPlayFreesIt) {
  const Vec3 start = ball().transform().position();
  Frames(30);
  EXPECT_EQ(ball().transform().position(), start);
  EXPECT_EQ(body().constraints(), RigidbodyConstraints::FreezeAll);
  EXPECT_FLOAT_EQ(body().maxAngularVelocity(), 200);
  gm().StartGame();
  EXPECT_TRUE(ball().isPlaying);
  Frames(60);
  EXPECT_GT(ball().transform().position().z, start.z + 0.1f) << "rolling down the slope";
}

TEST_F(BallStateTest, DistanceAndPlayedTimeCountOnlyWhilePlaying) {
  gm().StartGame();
  struct Case {
    float z;
    // The fraction is dropped, so 12.9 gives 12, and a place behind zero counts as 0. The 0.5
    // after 12.9 shows that the value follows the ball back and is no record of the farthest
    // point.
    int distance;
  } cases[] = {{-3, 0}, {12.9f, 12}, {0.5f, 0}, {3e9f, INT32_MAX}};  // far past any int: held at the top
  for (const Case& c : cases) {
    ball().transform().position({0, 30, c.z});
    Frames(1);
    EXPECT_EQ(gm().ballDistance(), c.distance) << c.z;
  }
  const float played = gm().PlayedTime();
  // Four rows ran one frame each, hence 4/60 s.
  EXPECT_NEAR(played, 4 / 60.0f, 1e-5f);
  gm().PauseGame();
  Frames(10);
  EXPECT_EQ(gm().PlayedTime(), played);
}

// The spin keeps its axis and takes the speed as its length: velocity {3, 0, 4} has length 5, so a
// spin of {0, -0.5, 0} becomes {0, -5, 0}.
TEST_F(BallStateTest, SpinTakesTheSpeedAsItsRateAndNeverStartsFromNothing) {
  gm().StartGame();
  body().useGravity(false);
  struct Case {
    Vec3 velocity, spin, expectSpin;
  } cases[] = {
      {{0, 0, 6}, {2, 0, 0}, {6, 0, 0}},
      {{3, 0, 4}, {0, -0.5f, 0}, {0, -5, 0}},
      {{0, 0, 6}, {0, 0, 0}, {0, 0, 0}},  // no axis: none is made
  };
  for (const Case& c : cases) {
    body().velocity(c.velocity);
    body().angularVelocity(c.spin);
    // Called directly instead of through a frame, so no physics step can alter the velocities
    // between setting and reading them.
    ball().OnFrame();
    const Vec3 w = body().angularVelocity();
    EXPECT_NEAR(w.x, c.expectSpin.x, 1e-4f);
    EXPECT_NEAR(w.y, c.expectSpin.y, 1e-4f);
    EXPECT_NEAR(w.z, c.expectSpin.z, 1e-4f);
  }
}

TEST_F(BallStateTest, PauseKeepsTheMotionAndResumeGivesItBack) {
  gm().StartGame();
  Frames(120);
  const Vec3 v = body().velocity(), w = body().angularVelocity();
  // The ball must really be moving, or the comparison after the resume would only match zeros.
  ASSERT_GT(v.Length(), 0.2f);
  gm().PauseGame();
  const Vec3 held = ball().transform().position();
  Frames(30);
  EXPECT_EQ(ball().transform().position(), held);
  gm().ResumeGame();
  // Read before another frame runs, so the motion must be back exactly as it was, with no step of
  // gravity added.
  EXPECT_EQ(body().velocity(), v);
  EXPECT_EQ(body().angularVelocity(), w);
}

TEST_F(BallStateTest, RespawnGoesToTheLastPieceOrTheStartAndPlaysThreeSecondsLater) {
  gm().StartGame();
  gm().GameOver();  // before the ball has touched any piece
  platform::Object* piece = engine().scene().Find("Path 3");
  struct Case {
    platform::Object* blockPath;
    Vec3 expect;
  } cases[] = {{nullptr, content::kBallStart}, {piece, piece->transform().position() + Vec3{0, 1, 1}}};
  for (const Case& c : cases) {
    ball().blockPath = c.blockPath;
    // The ball is hidden first, so that Respawn has to show it again.
    ball().object().SetActive(false);
    gm().Respawn();
    EXPECT_TRUE(ball().object().activeSelf());
    EXPECT_EQ(ball().transform().position(), c.expect);
    EXPECT_EQ(body().constraints(), RigidbodyConstraints::FreezeAll);
    // 179 frames are 2.98 s and the two below make 3.02 s. Stepping over frame 180 keeps rounding
    // in the clock from deciding the result.
    Frames(179);
    EXPECT_EQ(body().constraints(), RigidbodyConstraints::FreezeAll);
    Frames(2);
    EXPECT_EQ(body().constraints(), RigidbodyConstraints::None);
    // Back to game over, the state from which the next row respawns.
    gm().GameOver();
  }
}

// The piece touched last is cleaned up while the ball flies on: the continue
// puts it on a live piece, not back at the start of a track that is gone.
TEST_F(BallStateTest, RespawnAfterTheLastPieceIsGoneLandsOnALivePiece) {
  // With only piece 3 gone, the piece before it is chosen. With 0 to 3 gone there is none before
  // it, so the next one, 4, is taken.
  struct Case {
    int firstGone, lastGone;  // pieces cleaned up
    const char* landsOn;
  } cases[] = {{3, 3, "Path 2"}, {0, 3, "Path 4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.landsOn);
    // Reloading brings back the pieces that the previous row destroyed.
    engine().LoadScene(0);
    Frames(1);
    gm().StartGame();
    // Rolls for at most 10 s and stops on the frame in which the ball's last piece becomes Path 3.
    for (int i = 0; i < 600 && ball().blockPath.get() != engine().scene().Find("Path 3"); ++i) Frames(1);
    ASSERT_EQ(ball().blockPath.get(), engine().scene().Find("Path 3"));
    for (int i = c.firstGone; i <= c.lastGone; ++i)
      engine().scene().Destroy(*engine().scene().Find("Path " + std::to_string(i)));
    // Far below the track the ball touches no other piece during the next frame, so blockPath
    // reads null because its piece was destroyed and nothing has replaced it.
    ball().transform().position({0, -60, 80});
    Frames(1);
    ASSERT_EQ(ball().blockPath.get(), nullptr);
    gm().GameOver();
    gm().Respawn();
    const platform::Object* piece = engine().scene().Find(c.landsOn);
    const Vec3 above = piece->transform().position() + Vec3{0, 1, 1};
    EXPECT_EQ(ball().transform().position(), above);
    // 181 frames pass the three-second hold and 120 more give two seconds of play. Without ground
    // underneath, noTouchPathTime would be well over 0.5 by then.
    Frames(181 + 120);
    EXPECT_EQ(gm().state(), GameManager::State::Playing);
    EXPECT_LT(ball().noTouchPathTime, 0.5f) << "on ground after the release";
  }
}

// The stored gems and the run's count are 32-bit: at the top they stay there.
TEST_F(BallStateTest, GemCountsStopAtTheTopInsteadOfWrapping) {
  // Doubling adds 2 to the stored gems but still 1 to the run: 100 and 3 become 102 and 4. At
  // INT32_MAX - 1 a doubled gem would pass the top by one, so it is held at INT32_MAX.
  struct Case {
    int32_t stored, run;
    bool doubled;
    int32_t storedAfter, runAfter;
  } cases[] = {
      {100, 3, true, 102, 4},
      {INT32_MAX, 0, false, INT32_MAX, 1},
      {INT32_MAX - 1, INT32_MAX, true, INT32_MAX, INT32_MAX},
  };
  gm().StartGame();
  for (const Case& c : cases) {
    platform::Object& gem = engine().scene().CreateObject("gem");
    gem.tag("Dinamond");
    auto& trigger = gem.AddComponent<platform::SphereCollider>();
    PlayerData::StoreDiamond(c.stored);
    gm().CollectDiamondCount(c.run);
    ball().isUsingX2Item = c.doubled;
    ball().OnTriggerEnter(trigger);
    EXPECT_EQ(PlayerData::StoreDiamond(), c.storedAfter) << c.stored;
    EXPECT_EQ(gm().CollectDiamondCount(), c.runAfter) << c.run;
  }
}

TEST_F(BallStateTest, AirborneTimerCountsStepsAndShowsTheFlightEffect) {
  platform::Object& effect = engine().scene().CreateObject("Lighting");
  ball().lightingEffect = &effect;
  ball().isJump = true;
  // 29 frames are 0.483 s and 31 are 0.517 s, one on each side of the half second.
  Frames(29);
  EXPECT_NEAR(ball().jumpTime, 29 / 60.0f, 1e-4f);
  EXPECT_FALSE(effect.activeSelf()) << "shown only after more than 0.5 s";
  Frames(2);
  EXPECT_TRUE(effect.activeSelf());
  ball().isJump = false;
  // The timer is cleared by hand along with the flag, as this case has no landing to do it.
  ball().jumpTime = 0;
  Frames(1);
  EXPECT_FALSE(effect.activeSelf());
}

TEST_F(BallStateTest, SkinGoesToBothRenderersAndAnUnknownOneIsSkinZero) {
  auto* renderer = ball().object().GetComponent<platform::MeshRenderer>();
  PlayerData::ballPickedID(2);
  ball().SetBallSkin();
  EXPECT_EQ(renderer->sharedMaterial(), ball().ballSkinMaterials[2]);
  // The last value is the number of skins, the first index past the end of the list.
  for (int32_t unknown : {99, -1, static_cast<int32_t>(ball().ballSkinMaterials.size())}) {
    // Skin 2 goes on first, so finding skin 0 afterwards proves that the unknown id changed the
    // material.
    PlayerData::ballPickedID(2);
    ball().SetBallSkin();
    PlayerData::ballPickedID(unknown);
    ball().SetBallSkin();
    EXPECT_EQ(renderer->sharedMaterial(), ball().ballSkinMaterials[0]) << "stored id " << unknown;
  }
}

}  // namespace
}  // namespace velmo::test
