#include <gtest/gtest.h>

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
