#include <stdexcept>

#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

using Events = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {};

TEST_F(TriggerTest, FallingBallEntersAndLeavesOnceAndBothSidesHearIt) {
  Object& zone = Trigger("Zone", {0, 5, 0}, {4, 1, 4});
  Object& ball = Ball("Ball", {0, 7, 0});
  Frames(40);
  EXPECT_EQ(Log(ball).events, Events{"enter:Zone"});
  EXPECT_EQ(Log(zone).events, Events{"enter:Ball"});
  Frames(60);
  EXPECT_EQ(Log(ball).events, (Events{"enter:Zone", "exit:Zone"}));
  EXPECT_EQ(Log(zone).events, (Events{"enter:Ball", "exit:Ball"}));
}

TEST_F(TriggerTest, RotatedTriggerCountsOnlyWhereItsShapeIs) {
  // A long thin bar turned 45 degrees, running along (1, 0, -1): its bounding box
  // covers (2.8, 0, 2.8) and (-2.8, 0, -2.8), the bar itself does not.
  Object& bar = Trigger("Bar", {0, 0, 0}, {10, 1, 0.5f}, Quat::Euler(0, 45, 0));
  Object& probe = Ball("Probe", {2.8f, 0, 2.8f}, 0.2f);
  Body(probe).isKinematic(true);
  Frames(5);
  EXPECT_TRUE(Log(bar).events.empty()) << "a bounding-box overlap is not an enter";
  probe.transform().position({1, 0, -1});  // on the bar's axis
  Frames(2);
  EXPECT_EQ(Log(bar).events, Events{"enter:Probe"});
  probe.transform().position({-2.8f, 0, -2.8f});  // off the bar again, still inside its box
  Frames(2);
  EXPECT_EQ(Log(bar).events, (Events{"enter:Probe", "exit:Probe"}));
}

TEST_F(TriggerTest, TriggerOverStaticSceneryStaysQuiet) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
  Object& wall = Box("Wall", {0, 0, 0}, {1, 1, 1});
  Object& other = Trigger("Other", {0.5f, 0, 0}, {2, 2, 2});
  Frames(3);
  EXPECT_TRUE(Log(zone).events.empty());
  EXPECT_TRUE(Log(wall).events.empty());
  EXPECT_TRUE(Log(other).events.empty()) << "two triggers with no body between them do not meet";
}

TEST_F(TriggerTest, ChildTriggerOfABodyMeetsAStaticTriggerButNotItsOwnBody) {
  Object& ball = Ball("Ball", {0, 0, 0});
  Body(ball).useGravity(false);
  Object& magnet = scene().CreateObject("Magnet", &ball);
  magnet.AddComponent<ContactLog>();
  auto& reach = magnet.AddComponent<SphereCollider>();
  reach.radius(3);
  reach.isTrigger(true);
  Object& gem = Trigger("Gem", {2, 0, 0}, {0.5f, 0.5f, 0.5f});
  Frames(2);
  EXPECT_EQ(Log(magnet).events, Events{"enter:Gem"});
  EXPECT_EQ(Log(gem).events, Events{"enter:Magnet"});
  EXPECT_TRUE(Log(ball).events.empty()) << "the body's own trigger is not a contact of the body";
}

class Throwing : public ComponentOf<Throwing> {
 public:
  void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

TEST_F(TriggerTest, ThrowingHandlerIsLoggedAndTheOthersStillRun) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {2, 2, 2});
  zone.AddComponent<Throwing>();
  Object& ball = Ball("Ball", {0, 0, 0});
  Body(ball).useGravity(false);
  const size_t errorsBefore = engine.log().errorCount();
  Frames(2);
  EXPECT_EQ(engine.log().errorCount(), errorsBefore + 1);
  EXPECT_EQ(Log(zone).events, Events{"enter:Ball"});
  EXPECT_EQ(Log(ball).events, Events{"enter:Zone"});
}

}  // namespace
}  // namespace velmo::platform::testing
