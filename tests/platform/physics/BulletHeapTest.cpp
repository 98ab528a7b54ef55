// Bullet's blocks are recycled: a world whose colliders come and go the same
// way round after round takes nothing more from the system after the first.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/BulletAllocator.h"

namespace velmo::platform::testing {
namespace {

using physics_detail::BulletHeap;

class BulletHeapTest : public PhysicsFixture {};

TEST_F(BulletHeapTest, CollidersComingAndGoingStopTakingBlocksAfterTheFirstRound) {
  Ball("ball", {0, 1, 0});
  std::vector<size_t> taken;
  for (int round = 0; round < 4; ++round) {
    std::vector<Object*> track;
    for (int i = 0; i < 40; ++i) {
      track.push_back(&Box("floor" + std::to_string(i), {0, -0.5f, 2.0f * static_cast<float>(i)}, {4, 1, 2}));
      track.push_back(&Trigger("gem" + std::to_string(i), {0, 0.5f, 2.0f * static_cast<float>(i)}, {1, 1, 1}));
    }
    for (int step = 0; step < 10; ++step) engine.RunFrame();
    for (Object* o : track) scene().Destroy(*o);
    engine.RunFrame();
    taken.push_back(BulletHeap().fromSystem);
  }
  EXPECT_GT(BulletHeap().spare, 0u);
  EXPECT_EQ(taken[1], taken[2]);
  EXPECT_EQ(taken[2], taken[3]);
}

// Room made before a stretch of track is placed: placing it takes nothing from
// the system. The ball is away from the stretch: what a body's pairs take (the
// dispatcher's and the solver's lists of its contacts, which grow with the
// most it has touched at once) is not a collider's.
TEST_F(BulletHeapTest, RoomReservedForCollidersServesThemWithoutTheSystem) {
  Ball("ball", {20, 1, 0});
  engine.RunFrame();
  PhysicsWorld::Of(engine).Reserve(80);
  const size_t before = BulletHeap().fromSystem;
  for (int i = 0; i < 40; ++i) {
    Box("floor" + std::to_string(i), {0, -0.5f, 2.0f * static_cast<float>(i)}, {4, 1, 2});
    Trigger("gem" + std::to_string(i), {0, 0.5f, 2.0f * static_cast<float>(i)}, {1, 1, 1});
  }
  engine.RunFrame();
  EXPECT_EQ(PhysicsWorld::Of(engine).colliderCount(), 81u);
  EXPECT_EQ(BulletHeap().fromSystem, before);
}

}  // namespace
}  // namespace velmo::platform::testing
