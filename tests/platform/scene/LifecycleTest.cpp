/*
 * Checks when a component's hooks run as its object is made, shown, hidden or switched, and while
 * a scene is built. A Probe records its hooks in the fixture's journal, which is often cleared
 * just before the step under test, so that a comparison covers that step alone, order included. On
 * an active object creation and enabling happen at once, while set-up waits for the next frame; a
 * hidden object delays all three.
 */
#include <gtest/gtest.h>

#include "platform/scene/EngineFixture.h"

namespace velmo::platform::testing {
namespace {

using LifecycleTest = EngineTest;

TEST_F(LifecycleTest, CreateAndEnableAtOnceThenSetUpBeforeTheFirstFrame) {
  Object& o = scene.CreateObject("A");
  o.AddComponent<Probe>(&journal, "a");
  EXPECT_EQ(journal, (Journal{"a.OnCreate", "a.OnEnable"}));
  journal.clear();
  Frames(2);
  // One set-up and then three hooks in each of two frames: 1 + 3 + 3 = 7 entries.
  EXPECT_EQ(journal, (Journal{"a.OnSetUp", "a.OnPhysicsStep", "a.OnFrame", "a.OnLateFrame", "a.OnPhysicsStep",
                              "a.OnFrame", "a.OnLateFrame"}));
}

// How an object that was hidden when its component was added gets shown.
struct ShowCase {
  // Becomes part of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  // A plain function pointer, so the lambdas given for it cannot capture anything.
  void (*show)(Object& parent, Object& child);
};

class OnCreateWhileHiddenTest : public EngineTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(OnCreateWhileHiddenTest, WaitsUntilTheObjectFirstBecomesActive) {
  Object& parent = scene.CreateObject("Parent");
  Object& child = scene.CreateObject("Child", &parent);
  // Only the parent's flag is cleared; the child's own stays set, so showing the parent or moving
  // the child out from under it is enough.
  parent.SetActive(false);
  child.AddComponent<Probe>(&journal, "c");
  Frames(3);
  EXPECT_TRUE(journal.empty());

  GetParam().show(parent, child);
  EXPECT_EQ(journal, (Journal{"c.OnCreate", "c.OnEnable"}));
  journal.clear();
  engine.RunFrame();
  EXPECT_EQ(EntriesOf("c.OnSetUp").size(), 1u);
  EXPECT_EQ(EntriesOf("c.OnFrame").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Shows, OnCreateWhileHiddenTest,
                         ::testing::Values(ShowCase{"ParentShown", [](Object& p, Object&) { p.SetActive(true); }},
                                           ShowCase{"MovedToTheRoot",
                                                    [](Object&, Object& c) { c.SetParent(nullptr); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, HidingAndShowingGivesDisableAndEnableButNeverASecondCreateOrSetUp) {
  Object& o = scene.CreateObject("A");
  o.AddComponent<Probe>(&journal, "a");
  engine.RunFrame();
  journal.clear();

  o.SetActive(false);
  engine.RunFrame();
  o.SetActive(true);
  engine.RunFrame();
  // The frame run while hidden adds nothing between OnDisable and OnEnable; the three frame hooks
  // come from the last frame.
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable", "a.OnPhysicsStep", "a.OnFrame", "a.OnLateFrame"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooks) {
  Object& o = scene.CreateObject("A");
  auto& p = o.AddComponent<Probe>(&journal, "a");
  // Disabled before any frame has run, so its set-up is still owed and comes after OnEnable once
  // it is switched on.
  p.enabled(false);
  journal.clear();
  Frames(2);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(p.isActiveAndEnabled());

  p.enabled(true);
  engine.RunFrame();
  EXPECT_EQ(journal, (Journal{"a.OnEnable", "a.OnSetUp", "a.OnPhysicsStep", "a.OnFrame", "a.OnLateFrame"}));
}

// Hides its own object as soon as it is created, as a screen built shown may do.
class HidesItself : public ComponentOf<HidesItself> {
 public:
  // Runs inside the SetActive(true) call that is waking the object, so the object is hidden again
  // before that call returns.
  void OnCreate() override { object().SetActive(false); }
};

TEST_F(LifecycleTest, ComponentsAfterOneThatHidesItsObjectWaitUntilItIsShownAgain) {
  Object& parent = scene.CreateObject("Screen");
  parent.SetActive(false);
  // Must be added before the Probe: components wake in the order they were added, and only later
  // ones are held back.
  parent.AddComponent<HidesItself>();
  parent.AddComponent<Probe>(&journal, "after");
  scene.CreateObject("Child", &parent).AddComponent<Probe>(&journal, "child");
  parent.SetActive(true);
  EXPECT_FALSE(parent.activeSelf());
  EXPECT_TRUE(journal.empty());
  // HidesItself has already had its OnCreate, so nothing hides the object this time; its own Probe
  // wakes before the child's.
  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"after.OnCreate", "after.OnEnable", "child.OnCreate", "child.OnEnable"}));
}

class HidesChildWhenHidden : public ComponentOf<HidesChildWhenHidden> {
 public:
  void OnEnable() override { Show(true); }
  void OnDisable() override { Show(false); }
  void Show(bool on) {
    // OnEnable already runs inside AddComponent, when the object may have no child yet, as in the
    // test below.
    if (!object().children().empty()) object().children()[0]->SetActive(on);
  }
};

TEST_F(LifecycleTest, AChildHiddenFromItsParentsOnDisableIsDisabledAndEnabledAgainWithIt) {
  Object& parent = scene.CreateObject("Screen");
  parent.AddComponent<HidesChildWhenHidden>();
  scene.CreateObject("Preview", &parent).AddComponent<Probe>(&journal, "preview");
  journal.clear();
  parent.SetActive(false);
  // Preview is hidden twice over, by its parent and by its own flag, yet must get OnDisable just
  // once.
  EXPECT_EQ(journal, (Journal{"preview.OnDisable"}));
  journal.clear();
  parent.SetActive(true);
  EXPECT_EQ(journal, (Journal{"preview.OnEnable"}));
}

// Adds a crowd of components on its first frame, so the scene's component list
// grows (and moves) while the frame loop walks it.
class Spawner : public ComponentOf<Spawner> {
 public:
  explicit Spawner(Journal* j = nullptr) : journal_(j) {}
  void OnFrame() override {
    if (done_) return;
    // Set before the loop, so the crowd is added once however many frames follow.
    done_ = true;
    for (int i = 0; i < 200; ++i) object().AddComponent<Probe>(journal_, "n" + std::to_string(i));
  }

 private:
  Journal* journal_;
  bool done_ = false;
};

TEST_F(LifecycleTest, ComponentsAddedDuringAFrameStartOnTheNextOne) {
  Object& o = scene.CreateObject("A");
  o.AddComponent<Spawner>(&journal);
  engine.RunFrame();
  // Created at once, but no per-frame hook before their set-up.
  EXPECT_EQ(EntriesOf("n199.").size(), 2u);
  // The late phase of the same frame comes after the spawning, yet must pass over the new
  // components, which are not set up.
  EXPECT_TRUE(EntriesOf("n0.OnLateFrame").empty());
  engine.RunFrame();
  EXPECT_EQ(EntriesOf("n199.OnSetUp").size(), 1u);
  EXPECT_EQ(EntriesOf("n199.OnLateFrame").size(), 1u);
}

// Finds its partner in OnCreate; the partner is made after it in the same build.
class Seeker : public ComponentOf<Seeker> {
 public:
  // Searches once and keeps the answer, so it stays false if the hook runs before the Probe
  // exists.
  void OnCreate() override { found = object().scene().FindObjectOfType<Probe>() != nullptr; }
  bool found = false;
};

TEST_F(LifecycleTest, WhileASceneIsBuiltOnCreateWaitsForEveryObjectInCreationOrder) {
  Seeker* seeker = nullptr;
  engine.RegisterScene(0, [&](Scene& s) {
    seeker = &s.CreateObject("First").AddComponent<Seeker>();
    s.CreateObject("Second").AddComponent<Probe>(&journal, "second");
    // Still inside the build function: the Probe is on an active object, but its OnCreate is held
    // until the build ends.
    EXPECT_TRUE(journal.empty());
  });
  engine.LoadScene(0);
  // Also shows that LoadScene ran the build function, as nothing else sets the pointer.
  ASSERT_NE(seeker, nullptr);
  EXPECT_TRUE(seeker->found);
  EXPECT_EQ(journal, (Journal{"second.OnCreate", "second.OnEnable"}));
}

}  // namespace
}  // namespace velmo::platform::testing
