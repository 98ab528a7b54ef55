#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// A world pose worked out from scratch, one parent at a time, by the same
// operations as always: what a kept pose must still equal bit for bit.
Transform::WorldPose FromScratch(const Transform& t) {
  const Transform* p = t.parent();
  if (!p) return {t.localPosition(), t.localRotation(), t.localScale()};
  const Transform::WorldPose up = FromScratch(*p);
  return {up.rotation * Scale(t.localPosition(), up.scale) + up.position, up.rotation * t.localRotation(),
          Scale(up.scale, t.localScale())};
}

void ExpectSameBits(const Transform::WorldPose& a, const Transform::WorldPose& b) {
  EXPECT_EQ((std::array{a.position.x, a.position.y, a.position.z}), (std::array{b.position.x, b.position.y, b.position.z}));
  EXPECT_EQ((std::array{a.rotation.x, a.rotation.y, a.rotation.z, a.rotation.w}),
            (std::array{b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w}));
  EXPECT_EQ((std::array{a.scale.x, a.scale.y, a.scale.z}), (std::array{b.scale.x, b.scale.y, b.scale.z}));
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
    ExpectSameBits(t.World(), {t.position(), t.rotation(), t.lossyScale()});
  }
}

// World poses are kept between reads. Whatever changes after a read, at any
// level above or by moving to another parent, the next read of every level
// gives what working it out from scratch gives.
TEST_F(TransformTest, KeptWorldPosesFollowEveryChangeAbove) {
  struct Tree {
    Object *root, *middle, *leaf, *other;
  };
  struct Change {
    const char* label;
    std::function<void(Tree&)> apply;
  };
  const Change changes[] = {
      {"the leaf moves", [](Tree& t) { t.leaf->transform().localPosition({1, 2, 3}); }},
      {"the middle turns", [](Tree& t) { t.middle->transform().localRotation(Quat::Euler({5, 80, -20})); }},
      {"the root scales", [](Tree& t) { t.root->transform().localScale({0.5f, 3, 1}); }},
      {"the root moves twice", [](Tree& t) {
         t.root->transform().Translate({1, 0, 0});
         t.root->transform().Translate({0, 0, 7});
       }},
      {"the middle goes under another parent", [](Tree& t) { t.middle->SetParent(t.other, false); }},
      {"the leaf goes to the root, keeping its world pose", [](Tree& t) { t.leaf->SetParent(t.root, true); }},
      {"the middle leaves its parent", [](Tree& t) { t.middle->SetParent(nullptr, false); }},
      {"the other parent moves after the middle went under it", [](Tree& t) {
         t.middle->SetParent(t.other, true);
         t.leaf->transform().position();
         t.other->transform().localRotation(Quat::Euler({0, 0, 33}));
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.label);
    Tree t{&scene.CreateObject("Root"), nullptr, nullptr, &scene.CreateObject("Other")};
    t.middle = &scene.CreateObject("Middle", t.root);
    t.leaf = &scene.CreateObject("Leaf", t.middle);
    t.root->transform().localPosition({3, -1, 8});
    t.root->transform().localRotation(Quat::Euler({10, 20, 30}));
    t.root->transform().localScale({1.5f, 1.5f, 0.8f});
    t.middle->transform().localPosition({0.3f, 2, -4});
    t.middle->transform().localRotation(Quat::Euler({-7, 45, 2}));
    t.leaf->transform().localPosition({0.1f, 0.2f, 0.3f});
    t.other->transform().localPosition({-20, 5, 1});
    for (Object* o : {t.root, t.middle, t.leaf, t.other}) o->transform().World();
    change.apply(t);
    for (Object* o : {t.root, t.middle, t.leaf, t.other}) {
      SCOPED_TRACE(o->name());
      ExpectSameBits(o->transform().World(), FromScratch(o->transform()));
    }
  }
}

// Copies take their original's local pose as it is, and a kept copy made
// again takes it afresh: neither keeps a world pose from before.
TEST_F(TransformTest, CopiesReadTheWorldPoseOfWhereTheyAre) {
  Object& original = scene.CreateTemplate("Piece");
  Object& part = scene.CreateObject("Part", &original);
  part.transform().localPosition({0, 1, 2});
  Object& carrier = scene.CreateObject("Carrier");
  carrier.transform().localPosition({4, 0, 0});

  Object& copy = scene.Instantiate(original, &carrier);
  Object* copyPart = copy.FindChild("Part");
  ASSERT_NE(copyPart, nullptr);
  ExpectSameBits(copyPart->transform().World(), FromScratch(copyPart->transform()));
  carrier.transform().localRotation(Quat::Euler({0, 90, 0}));
  ExpectSameBits(copyPart->transform().World(), FromScratch(copyPart->transform()));

  Object& kept = scene.Reuse(original, {1, 2, 3}, Quat::Euler({0, 45, 0}));
  const Vec3 before = kept.FindChild("Part")->transform().position();
  scene.Destroy(kept);
  scene.FlushDestroyed();
  Object& again = scene.Reuse(original, {-9, 0, 0}, Quat::Identity(), &carrier);
  ASSERT_EQ(&again, &kept);  // the same storage, made again
  Transform& againPart = again.FindChild("Part")->transform();
  EXPECT_NE(againPart.position().x, before.x);
  ExpectSameBits(againPart.World(), FromScratch(againPart));
}

// The physics pushes to Bullet only what its scene lists as moved: a watched
// transform that moved, or whose object changed layer, is listed once however
// often it changed, and one that stood still since is not listed again.
TEST_F(TransformTest, OnlyWatchedTransformsThatChangedAreListedAsMoved) {
  Object& still = scene.CreateObject("Still");
  Object& unwatched = scene.CreateObject("Unwatched");
  child->transform().Watch();
  still.transform().Watch();
  std::vector<Transform*> moved;
  scene.TakeMoved(moved);

  child->transform().localPosition({0, 1, 0});
  child->transform().localPosition({0, 2, 0});
  unwatched.transform().localPosition({5, 5, 5});
  scene.TakeMoved(moved);
  EXPECT_EQ(moved, (std::vector<Transform*>{&child->transform()}));
  scene.TakeMoved(moved);
  EXPECT_TRUE(moved.empty()) << "nothing changed since the last take";

  // A parent of a watched transform is watched: its move is what moves the child.
  parent->transform().Translate({0, 0, 1});
  still.layer(4);
  scene.TakeMoved(moved);
  EXPECT_EQ(moved, (std::vector<Transform*>{&parent->transform(), &still.transform()}));

  // Destroyed before the take, it is not handed on.
  still.transform().localPosition({1, 0, 0});
  scene.Destroy(still);
  scene.FlushDestroyed();
  scene.TakeMoved(moved);
  EXPECT_TRUE(moved.empty());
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
