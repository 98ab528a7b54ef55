#include <string>
#include <vector>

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

// Destroyed a few at a time, frame after frame, from the front, the middle and
// the end, and made anew between: after each frame the scene's lists hold
// exactly the rest, in the order they were made, and so do the hooks.
TEST_F(FrameHookTest, ListsKeepTheRestInCreationOrderAcrossWavesOfDestruction) {
  Scene& scene = engine.scene();
  const std::vector<std::vector<std::string>> waves = {{"p1"}, {"p7", "p4"}, {"p0", "p9"}, {"p5"}, {"p2", "p8", "n0"}};
  std::vector<std::string> alive;
  auto make = [&](const std::string& name) {
    scene.CreateObject(name).AddComponent<Probe>(&journal, name);
    alive.push_back(name);
  };
  for (int i = 0; i < 10; ++i) make("p" + std::to_string(i));
  for (size_t w = 0; w < waves.size(); ++w) {
    SCOPED_TRACE("wave " + std::to_string(w));
    for (const std::string& name : waves[w]) {
      scene.Destroy(*scene.Find(name));
      std::erase(alive, name);
    }
    make("n" + std::to_string(w));
    Frames(1);  // destroyed at its end
    std::vector<std::string> objects, probes, framed;
    for (const auto& o : scene.objects()) objects.push_back(o->name());
    for (Component* c : scene.ComponentsOfType<Probe>()) probes.push_back(static_cast<Probe*>(c)->label());
    journal.clear();
    Frames(1);
    for (const std::string& e : journal)
      if (e.ends_with(".OnFrame")) framed.push_back(e.substr(0, e.size() - 8));
    EXPECT_EQ(objects, alive);
    EXPECT_EQ(probes, alive);
    EXPECT_EQ(framed, alive);
    EXPECT_EQ(scene.components().size(), alive.size());
  }
}

}  // namespace
}  // namespace velmo::platform::testing
