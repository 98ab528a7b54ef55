#include <functional>
#include <string>
#include <utility>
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

// A decoration whose frame only changes what is drawn.
class DrawnOnly : public ComponentOf<DrawnOnly> {
 public:
  Journal* journal = nullptr;
  void OnSetUp() override { journal->push_back("DrawnOnly.OnSetUp"); }
  void OnFrame() override { journal->push_back("DrawnOnly.OnFrame"); }
  bool FrameHooksOnlyWhenDrawn() const override { return true; }
};

TEST_F(FrameHookTest, HooksThatOnlyChangeWhatIsDrawnRunWhileFramesAreDrawn) {
  Object& o = engine.scene().CreateObject("o");
  o.AddComponent<DrawnOnly>().journal = &journal;
  o.AddComponent<InheritsTicking>().journal = &journal;
  Frames(1);
  EXPECT_EQ(journal, (Journal{"DrawnOnly.OnSetUp", "Ticking.OnFrame"})) << "set up all the same";
  for (bool drawn : {true, false, true}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    engine.drawsFrames(drawn);
    journal.clear();
    Frames(1);
    const Journal expected = drawn ? Journal{"DrawnOnly.OnFrame", "Ticking.OnFrame"} : Journal{"Ticking.OnFrame"};
    EXPECT_EQ(journal, expected);
  }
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


// Notes its label each frame and, once, runs what it is given from its OnFrame.
class Switcher : public ComponentOf<Switcher> {
 public:
  Journal* journal = nullptr;
  std::string label;
  std::function<void()> once;
  void OnFrame() override {
    journal->push_back(label);
    if (once) std::exchange(once, nullptr)();
  }
};

// A hook that switches a component on or off, or shows or hides its object,
// changes the walk it is part of from there on: one after it that is on by the
// time the walk gets there runs, one before it waits for the next frame, and
// the others run once each, wherever the change moved them in the list.
TEST(FrameHookWalkTest, SwitchingComponentsFromAHookTakesEffectFromThereOn) {
  enum class Change { Disable, Enable, Hide, Show };
  struct Case {
    const char* what;
    int actor;
    Change change;
    int target;
    Journal thatFrame, nextFrame;
  };
  const Case cases[] = {
      {"a disables c", 0, Change::Disable, 2, {"a", "b"}, {"a", "b"}},
      {"a enables c", 0, Change::Enable, 2, {"a", "b", "c"}, {"a", "b", "c"}},
      {"a hides c", 0, Change::Hide, 2, {"a", "b"}, {"a", "b"}},
      {"a shows c", 0, Change::Show, 2, {"a", "b", "c"}, {"a", "b", "c"}},
      {"b disables a", 1, Change::Disable, 0, {"a", "b", "c"}, {"b", "c"}},
      {"c enables a", 2, Change::Enable, 0, {"b", "c"}, {"a", "b", "c"}},
      {"c shows a", 2, Change::Show, 0, {"b", "c"}, {"a", "b", "c"}},
      {"b disables itself", 1, Change::Disable, 1, {"a", "b", "c"}, {"a", "c"}},
      {"b hides a and c", 1, Change::Hide, -1, {"a", "b"}, {"b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Journal journal;
    Engine engine;
    std::vector<Switcher*> s;
    for (const char* label : {"a", "b", "c"}) {
      Switcher& made = engine.scene().CreateObject(label).AddComponent<Switcher>();
      made.journal = &journal;
      made.label = label;
      s.push_back(&made);
    }
    engine.RunFrame();  // every one set up
    const std::vector<Switcher*> targets =
        c.target < 0 ? std::vector<Switcher*>{s[0], s[2]} : std::vector<Switcher*>{s[static_cast<size_t>(c.target)]};
    // What is switched on starts off.
    for (Switcher* t : targets) {
      if (c.change == Change::Enable) t->enabled(false);
      if (c.change == Change::Show) t->object().SetActive(false);
    }
    s[static_cast<size_t>(c.actor)]->once = [&] {
      for (Switcher* t : targets) {
        if (c.change == Change::Disable || c.change == Change::Enable) t->enabled(c.change == Change::Enable);
        if (c.change == Change::Hide || c.change == Change::Show) t->object().SetActive(c.change == Change::Show);
      }
    };
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal, c.thatFrame);
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal, c.nextFrame);
  }
}

}  // namespace
}  // namespace velmo::platform::testing
