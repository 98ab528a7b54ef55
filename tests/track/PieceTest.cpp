/*
 * Checks three helpers of the track's pieces: the trigger that removes pieces, the trigger that
 * moves a building ahead, and the pool of effect copies. The trigger tests place an object clear
 * of the box, let frames pass, then move it in, so that the effect can come only from the contact.
 * The pool tests build a pool with one frame of start-up and then follow which copy it hands out.
 */
#include <gtest/gtest.h>

#include "TrackFixture.h"
#include "track/BuildingEndPoint.h"
#include "track/DestroyPath.h"
#include "track/HandlePollObject.h"

namespace velmo::test {
namespace {

using platform::Vec3;

// These cases work through trigger contacts, so physics() is called after the base set-up and
// before a test makes its first object.
class PieceTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    physics();
  }
};

TEST_F(PieceTest, DestroyPathRemovesTheWholePieceOfAPathPartOnly) {
  TriggerBox("cleaner", {0, 0, 0}, {4, 4, 4}).AddComponent<DestroyPath>();
  struct Case {
    const char* tag;
    bool removed;
  };
  for (const Case& c : {Case{"Path", true}, Case{"Dinamond", false}, Case{"Untagged", false}}) {
    platform::Object& piece = scene().CreateObject("piece");
    piece.transform().position({0, 0, 30});
    platform::Object& part = Mover("part", c.tag, {0, 0, 30});
    part.SetParent(&piece);
    // The gem is a sibling of the touching part, not its child, so it disappears only if the whole
    // piece is removed.
    platform::Object& gem = scene().CreateObject("gem", &piece);
    platform::Ref<platform::Object> pieceRef(&piece), gemRef(&gem);
    Frames(2);
    part.transform().position({0, 0, 0});
    Frames(3);
    EXPECT_EQ(static_cast<bool>(pieceRef), !c.removed) << c.tag;
    EXPECT_EQ(static_cast<bool>(gemRef), !c.removed) << c.tag;
    // A piece that was kept still has its part inside the cleaner, so it is taken away before the
    // next tag is tried.
    if (pieceRef) scene().Destroy(piece);
    Frames(1);
  }
}

TEST_F(PieceTest, BuildingEndPointMovesItsBuildingAheadAndBelowThePlayer) {
  platform::Object& building = scene().CreateObject("building");
  building.transform().eulerAngles({45, 0, 0});
  platform::Object& end = TriggerBox("end", {3, -500, 900}, {30, 4, 4});
  end.SetParent(&building);
  end.AddComponent<BuildingEndPoint>().parentBulding = &building;
  platform::Object& other = Mover("debris", "Untagged", {3, -500, 880});
  platform::Object& ball = Mover("ball", "Player", {3, -500, 880});
  Frames(2);
  other.transform().position({3, -500, 900});
  Frames(2);
  EXPECT_EQ(building.transform().position(), Vec3(0, 0, 0)) << "only the player moves it";
  ball.transform().position({3, -500, 900});
  Frames(2);
  // The building lands 240 below and 210 ahead of the ball: -500 - 240 = -740 and 900 + 210 =
  // 1110. Its x stays 0 although the ball is at 3, and its tilt is kept.
  const Vec3 p = building.transform().position();
  EXPECT_NEAR(p.x, 0, 1e-3);
  EXPECT_NEAR(p.y, -740, 1e-3);
  EXPECT_NEAR(p.z, 1110, 1e-3);
  EXPECT_LT(platform::Angle(building.transform().rotation(), platform::Quat::Euler(45, 0, 0)), 0.01f);
}

class PoolTest : public TrackFixture {
 protected:
  // The frame at the end lets the pool run its start-up, which makes the copies, so diamondFX has
  // to be set before it.
  HandlePollObject& Pool() {
    platform::Object& fx = scene().CreateTemplate("gemFx");
    fx.transform().localPosition({0, 1, 0});
    platform::Object& pool = scene().CreateObject("pool");
    auto& p = pool.AddComponent<HandlePollObject>();
    p.diamondFX = &fx;
    Frames(1);
    return p;
  }
};

TEST_F(PoolTest, MakesItsCopiesInactiveUnderItselfAndRegistersItself) {
  HandlePollObject& pool = Pool();
  EXPECT_EQ(HandlePollObject::Instance(), &pool);
  ASSERT_EQ(pool.size(), 10u);
  ASSERT_EQ(pool.object().children().size(), 10u);
  for (platform::Object* copy : pool.object().children()) {
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->transform().localPosition(), Vec3(0, 1, 0));
  }
}

// Ten calls use up the first ten copies and the eleventh adds one at the end. Of the freed copies
// 3 and 7, the lower comes first; since it is handed out active, the next call finds 7. Passing
// false hands a copy out still inactive.
TEST_F(PoolTest, GrowsOnlyWhenEveryCopyIsInUseAndReusesTheFirstFree) {
  HandlePollObject& pool = Pool();
  std::vector<platform::Object*> taken;
  for (int i = 0; i < 11; ++i) taken.push_back(&pool.GetAvailableObj(true));
  EXPECT_EQ(pool.size(), 11u);
  EXPECT_EQ(taken[10], pool.object().children()[10]);
  taken[3]->SetActive(false);
  taken[7]->SetActive(false);
  EXPECT_EQ(&pool.GetAvailableObj(true), taken[3]);
  EXPECT_EQ(&pool.GetAvailableObj(false), taken[7]);
  EXPECT_FALSE(taken[7]->activeSelf());
  EXPECT_EQ(pool.size(), 11u);
}

// The copy's own flag stays on, but the inactive holder hides it, so the pool must look at the
// state in the hierarchy. It also still knows the copy after the move to another parent, and so
// does not grow.
TEST_F(PoolTest, ACopyUnderAnInactiveParentCountsAsFree) {
  HandlePollObject& pool = Pool();
  for (int i = 0; i < 10; ++i) pool.GetAvailableObj(true);
  platform::Object* first = pool.object().children()[0];
  platform::Object& holder = scene().CreateObject("holder");
  first->SetParent(&holder);
  holder.SetActive(false);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(&pool.GetAvailableObj(true), first);
  EXPECT_EQ(pool.size(), 10u);
}

}  // namespace
}  // namespace velmo::test
