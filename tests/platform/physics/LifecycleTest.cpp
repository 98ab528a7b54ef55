/*
 * Follows colliders as their objects are destroyed, hidden, shown again or replaced by a scene
 * reload, and checks both the physics world and the callbacks. Destroying waits for the end of the
 * frame, while hiding and showing act at once. Neither destroying nor hiding sends an exit to the
 * other side, so event lists must stay unchanged afterwards.
 */
#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

using Events = std::vector<std::string>;

class LifecycleTest : public PhysicsFixture {};

TEST_F(LifecycleTest, DestroyedObjectLeavesAtEndOfFrameWithNoCallbackAfter) {
  Object& zone = Trigger("Zone", {0, 0, 0}, {4, 4, 4});
  Object& ball = Ball("Ball", {0, 0, 0});
  // Without gravity the ball stays inside the zone, so an exit could only come from the zone's
  // removal.
  Body(ball).useGravity(false);
  Frames(2);
  ASSERT_EQ(Log(ball).events, Events{"enter:Zone"});
  const size_t before = world.colliderCount();
  scene().Destroy(zone);
  EXPECT_EQ(world.colliderCount(), before) << "still there until the end of the frame";
  Frames(1);
  EXPECT_EQ(world.colliderCount(), before - 1);
  // The ray still meets the ball at the origin, and the hit must name a live object.
  EXPECT_FALSE(world.RayCast({0, 0, -10}, {0, 0, 1}, 20, PhysicsWorld::kAllLayers, true).value().object == nullptr);
  Frames(5);
  EXPECT_EQ(Log(ball).events, Events{"enter:Zone"}) << "no exit for a destroyed trigger";
}

TEST_F(LifecycleTest, HiddenObjectLeavesTheWorldAndComesBackOnEnable) {
  Object& wall = Box("Wall", {0, 0, 5}, {2, 2, 1});
  Frames(1);
  ASSERT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 10).has_value());
  wall.SetActive(false);
  // No frame runs between hiding and casting.
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 10).has_value());
  wall.SetActive(true);
  auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, &wall);
}

TEST_F(LifecycleTest, HidingABodyMidContactSendsNothingAndReturningEntersAgain) {
  Box("Ground", {0, -0.5f, 0}, {10, 1, 10});
  Object& ball = Ball("Ball", {0, 0.6f, 0});
  Frames(30);
  ASSERT_EQ(Log(ball).events, Events{"hit:Ground"});
  ball.SetActive(false);
  Frames(5);
  EXPECT_EQ(Log(ball).events, Events{"hit:Ground"});
  ball.SetActive(true);
  Frames(5);
  // The second hit follows the first with no "part:" between them, because hiding ended the
  // contact silently.
  EXPECT_EQ(Log(ball).events, (Events{"hit:Ground", "hit:Ground"}));
}

class SelfDestroyingGem : public ComponentOf<SelfDestroyingGem> {
 public:
  int* calls = nullptr;  // outlives the gem
  void OnTriggerEnter(Collider&) override {
    // Enter and exit share one counter, so a callback of either kind after the destruction would
    // raise it to 2.
    ++*calls;
    object().scene().Destroy(object());
  }
  void OnTriggerExit(Collider&) override { ++*calls; }
};

class LongFrameTest : public PhysicsFixture {
 protected:
  // With the fixed step off, the time passed to RunFrame decides how many physics steps the frame
  // holds.
  LongFrameTest() : PhysicsFixture(EngineOptions{.fixedStep = false}) {}
};

TEST_F(LongFrameTest, GemDestroyedOnEnterGetsNoMoreCallbacksInTheSameFrame) {
  int gemCalls = 0;
  Object& gem = Trigger("Gem", {0, 0, 0}, {1, 1, 1});
  gem.AddComponent<SelfDestroyingGem>().calls = &gemCalls;
  Object& ball = Ball("Ball", {0, 0, -1.2f});
  Body(ball).useGravity(false);
  Body(ball).velocity({0, 0, 30});
  // Each step moves the ball 0.5, from -1.2 to 1.8. It overlaps the gem while within 1 of its
  // centre, so it enters at -0.7 and would leave at 1.3, all before the frame ends.
  engine.RunFrame(0.1);  // six steps: the ball passes through the gem within this frame
  EXPECT_EQ(Log(ball).events, Events{"enter:Gem"});
  EXPECT_EQ(gemCalls, 1);
  EXPECT_EQ(scene().Find("Gem"), nullptr);
  engine.RunFrame(0.1);
  EXPECT_EQ(Log(ball).events, Events{"enter:Gem"});
}

TEST_F(LifecycleTest, SceneReloadLeavesOnlyTheNewScenesColliders) {
  engine.RegisterScene(0, [](Scene& s) {
    Object& ground = s.CreateObject("Ground");
    ground.AddComponent<BoxCollider>().size({10, 1, 10});
    Object& ball = s.CreateObject("Ball");
    ball.transform().position({0, 2, 0});
    ball.AddComponent<SphereCollider>();
    ball.AddComponent<Rigidbody>();
  });
  engine.LoadScene(0);
  Frames(10);
  EXPECT_EQ(world.colliderCount(), 2u);
  engine.LoadScene(0);
  Frames(10);
  // Four here would mean that the first load's ground and ball had stayed in the world.
  EXPECT_EQ(world.colliderCount(), 2u);
  EXPECT_GT(scene().Find("Ball")->transform().position().y, 0.5f);
}

}  // namespace
}  // namespace velmo::platform::testing
