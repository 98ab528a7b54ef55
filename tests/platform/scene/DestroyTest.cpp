#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The places of a few destroyed objects among many wait to be closed: until
// then the counts, finds and hooks pass over them, and what is made next takes
// a place after them, in order.
TEST_F(DestroyTest, PlacesOfTheDestroyedWaitToBeClosedAndNothingSeesThem) {
  std::vector<Object*> made;
  for (int i = 0; i < 12; ++i) {
    Object& o = scene.CreateObject("o" + std::to_string(i));
    o.tag(i % 2 ? "odd" : "even");
    o.AddComponent<Probe>(&journal, o.name());
    made.push_back(&o);
  }
  engine.RunFrame();
  scene.Destroy(*made[1]);
  scene.Destroy(*made[4]);
  engine.RunFrame();
  Object& late = scene.CreateObject("late");
  late.tag("odd");
  late.AddComponent<Probe>(&journal, "late");
  journal.clear();
  engine.RunFrame();

  EXPECT_EQ(scene.objectCount(), 11u);
  EXPECT_EQ(scene.Find("o1"), nullptr);
  EXPECT_EQ(scene.Find("o5"), made[5]);
  std::vector<Object*> odd;
  scene.FindWithTag("odd", odd);
  EXPECT_EQ(odd, (std::vector<Object*>{made[3], made[5], made[7], made[9], made[11], &late}));
  const Journal framed = EntriesOf("o2.OnFrame");
  EXPECT_EQ(framed.size(), 1u);
  std::vector<std::string> labels;
  for (const std::string& e : journal)
    if (e.ends_with(".OnLateFrame")) labels.push_back(e.substr(0, e.size() - 12));
  EXPECT_EQ(labels, (std::vector<std::string>{"o0", "o2", "o3", "o5", "o6", "o7", "o8", "o9", "o10", "o11", "late"}));
  // Read whole, the lists hold exactly the rest.
  std::vector<std::string> names;
  for (const auto& o : scene.objects()) names.push_back(o->name());
  EXPECT_EQ(names, (std::vector<std::string>{"o0", "o2", "o3", "o5", "o6", "o7", "o8", "o9", "o10", "o11", "late"}));
  EXPECT_EQ(scene.components().size(), 11u);
  EXPECT_EQ(scene.objectCount(), 11u);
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
