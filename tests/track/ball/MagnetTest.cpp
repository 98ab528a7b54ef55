/*
 * Checks how gems are drawn to the ball by adding a magnet trigger to it and stepping frames. The
 * first test follows the whole path: the trigger meets a gem, a pull is enabled on it, it flies to
 * the ball and is counted. The second runs the pull alone, with no magnet, to see where it stops.
 */
#include <gtest/gtest.h>

#include "BallContactFixture.h"
#include "ball/BallMagnet.h"
#include "ball/MoveToBall.h"

namespace velmo::test {
namespace {

using platform::Vec3;

class MagnetTest : public BallContactFixture {
 protected:
  // The magnet's reach around the ball, shown while the power-up is on.
  void Magnet(float reach) {
    // A child of the ball, so the reach travels with it. The two ball fields are set by hand
    // because no power-up is picked up here.
    platform::Object& magnet = scene().CreateObject("Magnet", &ball->object());
    auto& sphere = magnet.AddComponent<platform::SphereCollider>();
    sphere.radius(reach);
    sphere.isTrigger(true);
    magnet.AddComponent<BallMagnet>();
    ball->magnetObj = &magnet;
    ball->isUsingMagnet = true;
  }
  platform::Object& StillGem(Vec3 at) {
    platform::Object& gem = Gem(at);
    gem.GetComponent<platform::BoxCollider>()->size({0.6f, 0.6f, 0.6f});
    return gem;
  }
};

// Track gems are made with their pull switched off; a gem without one gets one.
TEST_F(MagnetTest, GemsInReachFlyToTheBallOnceAndAreCollected) {
  Body().constraints(platform::RigidbodyConstraints::FreezeAll);
  Magnet(4);
  // One magnet serves both passes, so the second also shows that it still works after a
  // collection.
  for (bool madeWithPull : {false, true}) {
    SCOPED_TRACE(madeWithPull ? "gems made with their pull" : "gems without one");
    const int collected = gm->CollectDiamondCount();
    platform::Object& near = StillGem(ball->transform().position() + Vec3{2.5f, 0, 0});
    platform::Object& far = StillGem(ball->transform().position() + Vec3{0, 0, 9});
    if (madeWithPull) {
      near.AddComponent<MoveToBall>().enabled(false);
      far.AddComponent<MoveToBall>().enabled(false);
    }
    platform::Ref<platform::Object> nearRef(&near);
    Frames(2);
    ASSERT_NE(near.GetComponent<MoveToBall>(), nullptr);
    EXPECT_TRUE(near.GetComponent<MoveToBall>()->enabled());
    const MoveToBall* farPull = far.GetComponent<MoveToBall>();
    EXPECT_TRUE(farPull == nullptr || !farPull->enabled());
    // A gem that came with a disabled pull must have that one enabled, not gain a second.
    std::vector<MoveToBall*> movers;
    near.GetComponentsInChildren(movers);
    EXPECT_EQ(movers.size(), 1u);
    // 30 units a second: 2.5 units take five frames; the ball collects it on touch.
    for (int i = 0; i < 10 && nearRef; ++i) Frames(1);
    EXPECT_FALSE(nearRef);
    EXPECT_EQ(gm->CollectDiamondCount(), collected + 1);
    scene().Destroy(far);
    Frames(1);
  }
}

TEST_F(MagnetTest, MoveToBallStopsOnTheBallRatherThanPassingIt) {
  Body().constraints(platform::RigidbodyConstraints::FreezeAll);
  platform::Object& gem = scene().CreateObject("loose");
  gem.transform().position(ball->transform().position() + Vec3{0.3f, 0, 0});
  gem.AddComponent<MoveToBall>();
  // One frame's step is 0.5 units, so from 0.3 away an unlimited step would end 0.2 beyond the
  // ball.
  Frames(1);
  EXPECT_EQ(gem.transform().position(), ball->transform().position());
}

}  // namespace
}  // namespace velmo::test
