#include <optional>

#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

class RayCastTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    Trigger("Sensor", {0, 0, 5}, {2, 2, 1});
    Box("Layer3", {0, 0, 10}, {2, 2, 1}).layer(3);
    Box("Layer0", {0, 0, 15}, {2, 2, 1});
    Box("Ignored", {0, 0, 20}, {2, 2, 1}).layer(PhysicsWorld::kIgnoreRaycastLayer);
  }
};

struct RayCase {
  const char* label;
  float length;
  uint32_t mask;
  bool triggers;
  const char* expected;  // nullptr: no hit
  float distance;
};

TEST_F(RayCastTest, NearestHitHonoursMaskLengthAndTriggers) {
  const RayCase cases[] = {
      {"default layers skip the trigger", 100, PhysicsWorld::kDefaultRaycastLayers, false, "Layer3", 9.5f},
      {"triggers when asked", 100, PhysicsWorld::kDefaultRaycastLayers, true, "Sensor", 4.5f},
      {"mask picks layer 0 only", 100, 1u << 0, false, "Layer0", 14.5f},
      {"too short to reach", 9.4f, PhysicsWorld::kDefaultRaycastLayers, false, nullptr, 0},
      {"just long enough", 9.6f, PhysicsWorld::kDefaultRaycastLayers, false, "Layer3", 9.5f},
      {"default layers skip layer 2", 100, 1u << PhysicsWorld::kIgnoreRaycastLayer, false, "Ignored", 19.5f},
      {"empty mask", 100, 0, true, nullptr, 0},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, c.length, c.mask, c.triggers);
    if (!c.expected) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), c.expected);
    EXPECT_EQ(hit->collider, hit->object->GetComponent<Collider>());
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
  }
}

TEST_F(RayCastTest, DirectionIsNormalisedAndDegenerateRaysMiss) {
  auto hit = world.RayCast({0, 0, 0}, {0, 0, 7}, 10);
  ASSERT_TRUE(hit.has_value());
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 0}, 10).has_value());
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 0).has_value());
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, -5).has_value());
}

TEST_F(RayCastTest, RayFromInsideABallDoesNotHitTheBall) {
  Ball("Ball", {0, 30, 0});
  Box("Ground", {0, 28.9f, 0}, {4, 1, 4});
  Frames(1);
  auto down = world.RayCast(scene().Find("Ball")->transform().position(), {0, -1, 0}, 2);
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->object->name(), "Ground");
}

TEST_F(RayCastTest, SeesCollidersAddedMovedOrRelayeredSinceTheLastStep) {
  Object& late = Box("Late", {0, 0, 2}, {2, 2, 1});
  auto hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Late");
  late.transform().position({0, 0, 30});
  hit = world.RayCast({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Layer3");
  scene().Find("Layer3")->layer(5);
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 1}, 12, 1u << 3).has_value());
  EXPECT_TRUE(world.RayCast({0, 0, 0}, {0, 0, 1}, 12, 1u << 5).has_value());
}

// What drawing asks: the world as the last step left it, and nothing applied
// by asking, so a frame drawn or not steps the same.
TEST_F(RayCastTest, AsSteppedSeesTheLastStepAndAppliesNothing) {
  Frames(1);
  Box("Late", {0, 0, 2}, {2, 2, 1});
  for (int ask = 0; ask < 2; ++ask) {
    auto hit = world.RayCastAsStepped({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->name(), "Layer3") << "the box added since the step is not there yet";
  }
  Frames(1);
  auto hit = world.RayCastAsStepped({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object->name(), "Late");
  EXPECT_FALSE(world.RayCastAsStepped({0, 0, 0}, {0, 0, 0}, 100).has_value());
}

}  // namespace
}  // namespace velmo::platform::testing
