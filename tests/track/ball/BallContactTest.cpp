/*
 * Checks what the ball does on each kind of contact by calling its handlers directly, so state,
 * counts and velocity can be read straight after the call. Frames are run only for effects that
 * come later: a force turning into velocity, objects being destroyed, the delayed end of a run,
 * new track pieces. Cases that loop over a table call Rerun() for each entry, which builds a new
 * engine and sets gm and ball again; references to objects of the previous run are dead after it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "BallContactFixture.h"

namespace velmo::test {
namespace {

using platform::Vec3;
using State = GameManager::State;

struct TagCase {
  const char* tag;
  // True if the contact must clear isJump and set jumpTime to 0; when false, the entry's own check
  // covers what becomes of the timer.
  bool resetsTimer;
  std::function<void(GameManager&, BallController&, platform::Rigidbody&)> check;
};

// The last two entries leave the run in Playing, yet still stop the timer: the reset is not tied
// to tags that have an effect of their own.
const TagCase kTagCases[] = {
    {"Boost II", false,
     [](GameManager&, BallController& b, platform::Rigidbody& body) {
       // The ball comes in with (3, -1, 5); the pad replaces that velocity instead of adding to
       // it.
       EXPECT_EQ(body.velocity(), Vec3(0, -6.1f, 12.2f)) << "the whole velocity, sideways motion too";
       EXPECT_TRUE(b.isJump);
       EXPECT_EQ(b.jumpTime, b.showLightingTime);
     }},
    {"Falling", true,
     [](GameManager& gm, BallController& b, platform::Rigidbody&) {
       EXPECT_TRUE(b.isFalling);
       EXPECT_EQ(gm.state(), State::Falling);
     }},
    {"Finish", true,
     [](GameManager& gm, BallController& b, platform::Rigidbody&) {
       EXPECT_EQ(gm.state(), State::Finish);
       EXPECT_FALSE(b.object().activeSelf());
       EXPECT_FALSE(b.hitEffect->object().activeSelf());
     }},
    {"NextLevel", true, [](GameManager& gm, BallController&, platform::Rigidbody&) { EXPECT_EQ(gm.currentLevel(), 1); }},
    {"Guidepost", true, [](GameManager& gm, BallController&, platform::Rigidbody&) { EXPECT_EQ(gm.state(), State::Playing); }},
    {"Untagged", true, [](GameManager& gm, BallController&, platform::Rigidbody&) { EXPECT_EQ(gm.state(), State::Playing); }},
};

using BallContactTest = BallContactFixture;

TEST_F(BallContactTest, EachTriggerTagDoesItsOwnThingAndTheTimerFollowsTheTable) {
  for (const TagCase& c : kTagCases) {
    Rerun();
    Body().velocity({3, -1, 5});
    // An airborne ball with a running timer, so that a missing reset cannot pass unnoticed.
    ball->isJump = true;
    ball->jumpTime = 0.2f;
    platform::Object& thing = Thing(c.tag, {0, 50, 5});
    Enter(thing);
    c.check(*gm, *ball, Body());
    if (c.resetsTimer) {
      EXPECT_FALSE(ball->isJump) << c.tag;
      EXPECT_EQ(ball->jumpTime, 0) << c.tag;
    }
    EXPECT_EQ(PlayerData::StoreDiamond(), 100) << c.tag << " pays no gems";
  }
}

TEST_F(BallContactTest, SpeedPadPushesForwardForOneStep) {
  Body().velocity({0, 0, 2});
  Enter(Thing("Boost", {0, 50, 5}));
  EXPECT_FALSE(ball->isJump);
  Frames(1);
  // A force of 100 acting for one step of 1/60 s adds 100 / 60 / mass. The world has no gravity,
  // so nothing else changes the speed.
  EXPECT_NEAR(Body().velocity().z, 2 + 100.0f / 60 / Body().mass(), 1e-3);
  Frames(1);
  EXPECT_NEAR(Body().velocity().z, 2 + 100.0f / 60 / Body().mass(), 1e-3) << "one step's worth only";
}

TEST_F(BallContactTest, GemsCountAndPayTheStoreOnceOrTwiceAndGoToThePool) {
  struct Case {
    bool x2;
    int32_t paid;
  };
  for (const Case& c : {Case{false, 1}, Case{true, 2}}) {
    Rerun();
    // Rerun() opens the same prefs file again, so the balance is read per case and a payment from
    // the case before cannot upset the sum.
    const int32_t before = PlayerData::StoreDiamond();
    ball->isUsingX2Item = c.x2;
    ball->isJump = true;
    platform::Object& gem = Gem({1, 50, 5});
    // The plain reference must not be used once the gem is destroyed; the Ref can still be asked
    // whether it is there.
    platform::Ref<platform::Object> ref(&gem);
    Enter(gem);
    EXPECT_EQ(gm->CollectDiamondCount(), 1);
    EXPECT_EQ(PlayerData::StoreDiamond(), before + c.paid);
    EXPECT_TRUE(ball->isJump) << "a gem does not stop the airborne timer";
    Frames(1);
    EXPECT_FALSE(ref) << "the gem is gone at the end of the frame";
    platform::Object* fx = HandlePollObject::Instance()->object().children()[0];
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_EQ(fx->transform().position(), Vec3(1, 50, 5));
  }
}

TEST_F(BallContactTest, AfterTheCashBoxGemsCountAsCashUpToAHundredAndPayNoGems) {
  platform::Object& box = scene().CreateObject("CashBox");
  platform::Ref<platform::Object> boxRef(&box);
  platform::Object& crate = Thing("CashBox", {0, 50, 5});
  // The trigger sits on a child, while boxRef watches the parent: the contact has to remove the
  // whole box, not just the part that was hit.
  crate.SetParent(&box);
  platform::Object& waiting = Gem({2, 50, 40});
  Enter(crate);
  EXPECT_TRUE(ball->CrashCashBox());
  EXPECT_EQ(waiting.GetComponent<platform::MeshRenderer>()->mesh(), cashMesh) << "gems on the track take the cash look";
  Frames(1);
  EXPECT_FALSE(boxRef);
  // Starts just below the limit, so three gems give 99, 100 and again 100.
  gm->CollectCashCount(98);
  for (int expected : {99, 100, 100}) {
    Enter(Gem({0, 50, 5}));
    EXPECT_EQ(gm->CollectCashCount(), expected);
  }
  EXPECT_EQ(gm->CollectDiamondCount(), 0);
  EXPECT_EQ(PlayerData::StoreDiamond(), 100);
}

TEST_F(BallContactTest, ObstacleWithTheShieldRemovesOnlyTheObstacle) {
  ball->isUsingShield = true;
  PlayerData::isVibrationOpen(true);
  std::vector<std::string> kinds;
  engine().telemetry().AddListener([&](std::string_view kind, std::string_view) { kinds.emplace_back(kind); });
  // The same tag ends the run when the shield is off, as the next case shows.
  platform::Object& block = Thing("Finish", {0, 50, 5});
  Enter(block);
  EXPECT_FALSE(block.activeSelf());
  EXPECT_TRUE(ball->object().activeSelf());
  EXPECT_EQ(gm->state(), State::Playing);
  EXPECT_NE(scene().Find("Explosion"), nullptr) << "the explosion still shows";
  EXPECT_NE(std::find(kinds.begin(), kinds.end(), "vibrate"), kinds.end());
  // One frame more than a second, the time after which an unshielded crash reaches GameOver, so a
  // delayed end would show here.
  Frames(61);
  EXPECT_EQ(gm->state(), State::Playing);
}

TEST_F(BallContactTest, CrashEndsTheRunASecondLater) {
  Enter(Thing("Finish", {0, 50, 5}));
  EXPECT_NE(scene().Find("Explosion"), nullptr);
  // At 60 frames a second the change is due around frame 60; checking after 59 and 61 leaves one
  // frame of slack on either side.
  Frames(59);
  EXPECT_EQ(gm->state(), State::Finish);
  Frames(2);
  EXPECT_EQ(gm->state(), State::GameOver);
}

TEST_F(BallContactTest, AFallingBallMeetsNothing) {
  ball->isFalling = true;
  Enter(Gem({0, 50, 5}));
  Enter(Thing("Finish", {0, 50, 5}));
  EXPECT_EQ(gm->CollectDiamondCount(), 0);
  EXPECT_EQ(gm->state(), State::Playing);
}

// The lengths decide: (3, -4, 9) is about 10.3 and only loses its x, (0, -9, 12) is exactly 15 and
// stays, (2, -9, 12.5) is about 15.5 and is replaced whole by vecBallHitPathVelocity.
TEST_F(BallContactTest, LandingRemovesSidewaysMotionAndCapsSpeedAboveTheAllowance) {
  struct Case {
    Vec3 velocity;
    Vec3 expected;
  };
  // speedBallAllow 15; vecBallHitPathVelocity (0, -4, 4).
  for (const Case& c : {Case{{3, -4, 9}, {0, -4, 9}}, Case{{0, -9, 12}, {0, -9, 12}},  // exactly 15 is kept
                        Case{{2, -9, 12.5f}, {0, -4, 4}}}) {
    Rerun();
    gm->vecBallHitPathVelocity = {0, -4, 4};
    platform::Object& floor = Thing("Path", {0, 48, 0}, false);
    // A tilted floor, so that the effect taking over its rotation can be told from an effect left
    // unrotated.
    floor.transform().rotation(platform::Quat::Euler(-45, 0, 0));
    ball->isJump = true;
    Body().velocity(c.velocity);
    // Set by hand to match the velocity, as no frame runs between here and the contact.
    ball->speed = c.velocity.Length();
    platform::Collision hit;
    hit.collider = floor.GetComponent<platform::Collider>();
    ball->OnCollisionEnter(hit);
    EXPECT_EQ(Body().velocity(), c.expected);
    EXPECT_EQ(ball->blockPath.get(), &floor);
    EXPECT_FALSE(ball->isJump);
    EXPECT_TRUE(ball->hitEffect->object().activeSelf());
    // The effect is switched on within the contact, but its rotation is checked only after a frame
    // has run.
    Frames(1);
    EXPECT_LT(platform::Angle(ball->hitEffect->transform().rotation(), floor.transform().rotation()), 0.01f);
  }
}

}  // namespace
}  // namespace velmo::test

namespace velmo::test {
namespace {

TEST_F(BallContactFixture, GemsOnPiecesPlacedAfterTheCashBoxTakeTheCashLook) {
  platform::Object& piece = scene().CreateTemplate("GemPiece");
  scene().CreateTemplate("End", &piece).transform().localPosition({0, -10, 0});
  platform::Object& gem = scene().CreateTemplate("Gem", &piece);
  gem.tag("Dinamond");
  gem.AddComponent<platform::MeshRenderer>(gemMesh, platform::MakeMaterial({1, 1, 1}));
  HandleSpawnAndSpeed& spawner = *HandleSpawnAndSpeed::Instance();
  // Both sources hold the same piece, so whichever the spawner draws from, the placed piece
  // carries a gem.
  spawner.nextLevelPath = &piece;
  spawner.pathGroup1 = {{&piece, 1}};
  spawner.UpdatePathAndWeight();
  // Long enough for exactly one piece; the 30 frames after the cash box bring the second.
  Frames(31);
  ASSERT_EQ(spawner.object().children().size(), 1u);
  EXPECT_EQ(spawner.object().children()[0]->FindChild("Gem")->GetComponent<platform::MeshRenderer>()->mesh(), gemMesh);
  platform::Object& box = scene().CreateObject("CashBox");
  Thing("CashBox", {0, 50, 5}).SetParent(&box);
  Enter(*box.children()[0]);
  Frames(30);
  ASSERT_EQ(spawner.object().children().size(), 2u);
  // Covers both ways to the cash look: the first piece was already placed when the box was hit,
  // the second came afterwards.
  for (platform::Object* placed : spawner.object().children())
    EXPECT_EQ(placed->FindChild("Gem")->GetComponent<platform::MeshRenderer>()->mesh(), cashMesh);
}

}  // namespace
}  // namespace velmo::test
