#include "EngineFixture.h"

namespace velmo::platform::testing {
namespace {

// Overrides OnFrame for the classes built on it.
class Ticking : public Component {
 public:
  Journal* journal = nullptr;
  void OnFrame() override { journal->push_back("Ticking.OnFrame"); }
};
// Overrides nothing itself: its OnFrame comes from the base in between.
class InheritsTicking : public ComponentOf<InheritsTicking, Ticking> {};

class LateOnly : public ComponentOf<LateOnly> {
 public:
  Journal* journal = nullptr;
  void OnLateFrame() override { journal->push_back("LateOnly.OnLateFrame"); }
};

// Written without ComponentOf: the loop cannot tell what it overrides, so it calls every hook.
class HandWritten : public Component {
 public:
  Journal* journal = nullptr;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<HandWritten>(*this); }
  void OnPhysicsStep() override { journal->push_back("HandWritten.OnPhysicsStep"); }
};

using FrameHookTest = EngineTest;

TEST_F(FrameHookTest, EachOverriddenHookIsCalledWhereverItIsOverridden) {
  Object& o = engine.scene().CreateObject("o");
  o.AddComponent<InheritsTicking>().journal = &journal;
  o.AddComponent<LateOnly>().journal = &journal;
  o.AddComponent<HandWritten>().journal = &journal;
  Frames(1);
  EXPECT_EQ(journal, (Journal{"HandWritten.OnPhysicsStep", "Ticking.OnFrame", "LateOnly.OnLateFrame"}));
}

// Makes a late-frame component on its own object the first time its OnFrame runs.
class Spawning : public ComponentOf<Spawning> {
 public:
  Journal* journal = nullptr;
  void OnFrame() override {
    journal->push_back("Spawning.OnFrame");
    if (spawned) return;
    spawned = true;
    object().AddComponent<LateOnly>().journal = journal;
  }
  bool spawned = false;
};

TEST_F(FrameHookTest, DestroyedAndNewComponentsLeaveTheOthersInCreationOrder) {
  Scene& scene = engine.scene();
  std::vector<Object*> objects;
  for (const char* name : {"a", "b", "c"}) {
    Object& o = scene.CreateObject(name);
    o.AddComponent<Probe>(&journal, name);
    objects.push_back(&o);
  }
  scene.CreateObject("s").AddComponent<Spawning>().journal = &journal;
  scene.Destroy(*objects[1]);
  Frames(1);  // b still has this frame: destruction waits for its end
  journal.clear();
  Frames(1);
  EXPECT_EQ(journal, (Journal{"a.OnPhysicsStep", "c.OnPhysicsStep", "a.OnFrame", "c.OnFrame", "Spawning.OnFrame",
                              "a.OnLateFrame", "c.OnLateFrame", "LateOnly.OnLateFrame"}));
}

}  // namespace
}  // namespace velmo::platform::testing
