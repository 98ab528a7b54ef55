#include <gtest/gtest.h>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

using DestroyTest = EngineTest;

// Destroys a target in its OnFrame, then checks what the rest of the frame sees.
class Destroyer : public ComponentOf<Destroyer> {
 public:
  void OnFrame() override {
    if (target) object().scene().Destroy(*target);
  }
  void OnLateFrame() override { sawTargetLate = static_cast<bool>(target); }
  Ref<Object> target;
  bool sawTargetLate = false;
};

TEST_F(DestroyTest, TakesEffectAtTheEndOfTheFrameForTheWholeTree) {
  Object& victim = scene.CreateObject("Victim");
  Object& child = scene.CreateObject("Child", &victim);
  auto& probe = victim.AddComponent<Probe>(&journal, "v");
  child.AddComponent<Probe>(&journal, "c");
  auto& killer = scene.CreateObject("Killer").AddComponent<Destroyer>();
  engine.RunFrame();
  journal.clear();

  Ref<Object> victimRef(&victim), childRef(&child);
  Ref<Probe> probeRef(&probe);
  killer.target = &victim;
  engine.RunFrame();

  EXPECT_TRUE(killer.sawTargetLate);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(probeRef);
  EXPECT_EQ(scene.objectCount(), 1u);
  // Marked objects run no more hooks that frame; parent before child on the way out.
  EXPECT_EQ(journal, (Journal{"v.OnPhysicsStep", "c.OnPhysicsStep", "v.OnFrame", "c.OnFrame", "v.OnDisable",
                              "v.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
}

// In OnDestroy: looks at its child, then adds to its own object while it is being torn down.
class Messy : public ComponentOf<Messy> {
 public:
  Messy(Journal* j, bool* sawChild) : journal_(j), sawChild_(sawChild) {}
  void OnDestroy() override {
    *sawChild_ = !object().children().empty() && object().children()[0]->transform().parent();
    for (int i = 0; i < 20; ++i) object().AddComponent<Probe>(journal_, "late");
    object().scene().CreateObject("Orphan", &object()).AddComponent<Probe>(journal_, "orphan");
  }

 private:
  Journal* journal_;
  bool* sawChild_;
};

TEST_F(DestroyTest, OnDestroyMaySeeChildrenAndAddComponentsAndChildren) {
  Object& o = scene.CreateObject("Messy");
  scene.CreateObject("Child", &o);
  bool sawChild = false;
  auto& messy = o.AddComponent<Messy>(&journal, &sawChild);
  o.AddComponent<Probe>(&journal, "sibling");
  engine.RunFrame();
  Ref<Messy> ref(&messy);

  scene.Destroy(o);
  engine.RunFrame();
  EXPECT_FALSE(ref);
  EXPECT_TRUE(sawChild);
  EXPECT_EQ(scene.objectCount(), 0u);
  EXPECT_EQ(scene.components().size(), 0u);
  EXPECT_EQ(EntriesOf("orphan.OnDestroy").size(), 1u);
  EXPECT_EQ(EntriesOf("sibling.OnDestroy").size(), 1u);
}

// Adds a component and destroys it within one frame, before its set-up could run.
class AddAndDrop : public ComponentOf<AddAndDrop> {
 public:
  void OnFrame() override {
    if (done_) return;
    done_ = true;
    Probe& p = object().AddComponent<Probe>();
    object().scene().Destroy(p);
  }

 private:
  bool done_ = false;
};

TEST_F(DestroyTest, ComponentDestroyedBeforeItsSetUpLeavesNothingBehind) {
  Object& o = scene.CreateObject("A");
  o.AddComponent<AddAndDrop>();
  auto& keep = o.AddComponent<Probe>(&journal, "keep");
  Frames(3);
  EXPECT_EQ(o.components().size(), 2u);
  EXPECT_EQ(o.GetComponent<Probe>(), &keep);
}

TEST_F(DestroyTest, DestroyingOneComponentLeavesTheObjectAndTheOthers) {
  Object& o = scene.CreateObject("A");
  auto& gone = o.AddComponent<Probe>(&journal, "gone");
  o.AddComponent<Probe>(&journal, "stays");
  engine.RunFrame();
  Ref<Probe> goneRef(&gone);
  scene.Destroy(gone);
  EXPECT_TRUE(goneRef);  // until the end of the frame
  journal.clear();
  engine.RunFrame();
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(EntriesOf("gone."), (Journal{"gone.OnPhysicsStep", "gone.OnFrame", "gone.OnLateFrame", "gone.OnDisable",
                                         "gone.OnDestroy"}));
  EXPECT_EQ(o.components().size(), 1u);
  EXPECT_TRUE(Ref<Object>(&o));
}

TEST_F(DestroyTest, RefToAReusedSlotStaysNull) {
  Object& a = scene.CreateObject("A");
  Ref<Object> refA(&a);
  scene.Destroy(a);
  engine.RunFrame();
  Object& b = scene.CreateObject("B");
  EXPECT_FALSE(refA);
  EXPECT_EQ(refA.get(), nullptr);
  EXPECT_EQ(Ref<Object>(&b).get(), &b);
}

TEST_F(DestroyTest, ObjectNeverShownGetsNoOnDestroy) {
  Object& o = scene.CreateObject("Hidden");
  o.SetActive(false);
  o.AddComponent<Probe>(&journal, "h");
  scene.Destroy(o);
  engine.RunFrame();
  EXPECT_TRUE(journal.empty());
}

}  // namespace
}  // namespace velmo::platform::testing
