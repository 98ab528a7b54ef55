#include <gtest/gtest.h>

#include <array>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public EngineTest {
 protected:
  TransformTest() {
    parent = &scene.CreateObject("Parent");
    child = &scene.CreateObject("Child", parent);
    parent->transform().position({10, 0, 0});
    parent->transform().eulerAngles({0, 90, 0});  // its forward is world +x
    parent->transform().localScale({2, 2, 2});
    child->transform().localPosition({0, 0, 1});
  }
  Object *parent, *child;
};

TEST_F(TransformTest, ChildWorldPoseFollowsTheParentAndWritesBack) {
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});

  child->transform().position({10, 4, 0});
  ExpectNear(child->transform().localPosition(), {0, 2, 0});
  ExpectNear(parent->transform().InverseTransformPoint({10, 4, 0}), {0, 2, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOnlyWhenAsked) {
  child->SetParent(nullptr, true);
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().forward(), {1, 0, 0});

  child->SetParent(parent, false);
  ExpectNear(child->transform().localPosition(), {12, 0, 0});
  EXPECT_EQ(parent->children(), (std::vector<Object*>{child}));
}

TEST_F(TransformTest, ParentingUnderItselfOrADescendantIsRefused) {
  Object& grandchild = scene.CreateObject("Grandchild", child);
  for (Object* target : {parent, child, &grandchild}) {
    EXPECT_THROW(parent->SetParent(target), std::invalid_argument) << target->name();
    EXPECT_EQ(parent->parent(), nullptr);
  }
  EXPECT_EQ(grandchild.parent(), child);
  EXPECT_EQ(child->parent(), parent);
}

// The physics and the bot read a pose through World(); a last bit apart from
// the accessors would move a collider or a lane, so they must agree exactly.
TEST_F(TransformTest, WorldPoseIsExactlyWhatTheAccessorsSay) {
  Object& grandchild = scene.CreateObject("Grandchild", child);
  child->transform().localRotation(Quat::Euler({17, -33, 71}));
  child->transform().localScale({0.7f, 1.3f, 0.9f});
  grandchild.transform().localPosition({0.37f, -2.1f, 5.3f});
  grandchild.transform().localRotation(Quat::Euler({-45, 12.5f, 3}));
  grandchild.transform().localScale({1.1f, 0.6f, 2.2f});
  for (Object* o : {parent, child, &grandchild}) {
    SCOPED_TRACE(o->name());
    const Transform& t = o->transform();
    const Transform::WorldPose w = t.World();
    const Vec3 p = t.position(), s = t.lossyScale();
    const Quat q = t.rotation();
    EXPECT_EQ((std::array{w.position.x, w.position.y, w.position.z}), (std::array{p.x, p.y, p.z}));
    EXPECT_EQ((std::array{w.rotation.x, w.rotation.y, w.rotation.z, w.rotation.w}), (std::array{q.x, q.y, q.z, q.w}));
    EXPECT_EQ((std::array{w.scale.x, w.scale.y, w.scale.z}), (std::array{s.x, s.y, s.z}));
  }
}

TEST_F(TransformTest, VersionRisesWhenTheObjectOrAnyParentMoves) {
  uint64_t v = child->transform().version();
  parent->transform().Translate({0, 1, 0});
  EXPECT_GT(child->transform().version(), v);
  v = child->transform().version();
  child->transform().localScale({1, 1, 1});
  EXPECT_GT(child->transform().version(), v);
}

}  // namespace
}  // namespace velmo::platform::testing
