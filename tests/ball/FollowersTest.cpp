/*
 * Checks two components that keep one object placed relative to another, and the play area's link
 * to the ball. ColliderFollow uses an offset that turns with its target, while TransformFollow
 * uses one fixed in world axes. The follower cases add their objects to the ball's scene, set the
 * target and run frames before reading the result.
 */
#include "BallFixture.h"
#include "ball/BallMove.h"
#include "ball/ColliderFollow.h"
#include "ball/TransformFollow.h"
#include "platform/widgets/Controls.h"

namespace velmo::test {
namespace {

using platform::Quat;
using platform::Vec3;

class FollowersTest : public BallFixture {};

TEST_F(FollowersTest, ColliderFollowSitsOnTheTargetsTurnedDiagonal) {
  platform::Scene& s = engine().scene();
  platform::Object& target = s.CreateObject("Target");
  platform::Object& follower = s.CreateObject("Follower");
  // The component sits on a third object and moves the one in followdTr, not its own.
  auto& follow = s.CreateObject("Mover").AddComponent<ColliderFollow>();
  follow.targetTr = &target;
  follow.followdTr = &follower;
  follow.offsetRot = {10, 0, 0};
  struct Case {
    Vec3 targetAngles;
    Vec3 offset;
  } cases[] = {{{0, 0, 0}, {1, 1, 1}}, {{0, 90, 0}, {1, 1, -1}}};
  // The offset is one unit along each of the target's own axes. A quarter turn about y sends right
  // to -z and forward to +x, so (1, 1, 1) becomes (1, 1, -1).
  for (const Case& c : cases) {
    target.transform().SetPositionAndRotation({2, 3, 4}, Quat::Euler(c.targetAngles));
    Frames(1);
    const Vec3 p = follower.transform().position();
    EXPECT_NEAR(p.x, 2 + c.offset.x, 1e-5f);
    EXPECT_NEAR(p.y, 3 + c.offset.y, 1e-5f);
    EXPECT_NEAR(p.z, 4 + c.offset.z, 1e-5f);
    EXPECT_LT(Angle(follower.transform().rotation(), Quat::Euler(c.targetAngles + follow.offsetRot)), 1e-2f);
  }
}

TEST_F(FollowersTest, TransformFollowKeepsAWorldOffsetWhateverTheTurn) {
  platform::Scene& s = engine().scene();
  platform::Object& target = s.CreateObject("Target");
  platform::Object& follower = s.CreateObject("Follower");
  auto& follow = follower.AddComponent<TransformFollow>();
  follow.targtTr = &target;
  follow.offsetPos = {0, 2, -3};
  target.transform().SetPositionAndRotation({1, 1, 1}, Quat::Euler(0, 90, 0));
  follower.transform().rotation(Quat::Euler(0, 0, 30));
  Frames(2);
  // Plain addition: (1, 1, 1) + (0, 2, -3). Had the offset turned with the target, the result
  // would be (-2, 3, 1).
  EXPECT_EQ(follower.transform().position(), (Vec3{1, 3, -2}));
  EXPECT_LT(Angle(follower.transform().rotation(), Quat::Euler(0, 0, 30)), 1e-3f) << "rotation untouched";
}

TEST_F(FollowersTest, PlayAreaTellsTheBallWhenTheFingerIsDown) {
  platform::Object& area = content::BuildPlayArea(engine().scene());
  Frames(1);
  auto& events = *area.GetComponent<platform::PointerEvents>();
  // The events are raised by hand, so no pointer input or hit on the area is involved.
  events.onPointerDown.Invoke({100, 100});
  EXPECT_TRUE(ball().isMousePressed);
  events.onPointerUp.Invoke({100, 100});
  EXPECT_FALSE(ball().isMousePressed);
}

}  // namespace
}  // namespace velmo::test
