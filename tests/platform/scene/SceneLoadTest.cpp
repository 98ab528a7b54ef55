/*
 * Checks when a requested scene load takes effect and what outlives it. Outside a frame LoadScene
 * builds at once; asked for from a component's hook, it waits, so the calling component is not
 * destroyed under its own call. The builder from Register and the components write to one shared
 * journal, which gives the tests the order of events. Tests clear it after their set-up, and hold
 * a Ref to an old object because its replacement has the same name.
 */
#include <gtest/gtest.h>

#include "platform/scene/EngineFixture.h"
#include "platform/time/Routine.h"

namespace velmo::platform::testing {
namespace {

// Asks for a scene load from the hook named in `when`, and keeps routines and
// delayed calls going that note into the journal.
class Loader : public ComponentOf<Loader> {
 public:
  Loader(Journal* j, std::string when) : journal_(j), when_(std::move(when)) {}
  void OnCreate() override {
    // Asks only while the first load is the latest one. The rebuilt scene has a Loader too, and
    // without this check it would ask again on every build.
    if (when_ == "OnCreate" && engine().sceneLoads() == 1) engine().LoadScene(0);
  }
  void OnSetUp() override {
    StartRoutine(Tick());
    Invoke("Late", 0.1f);
  }
  void OnFrame() override {
    if (when_ == "OnFrame" && engine().sceneLoads() == 1) {
      engine().LoadScene(0);
      // Written after LoadScene returns, so this component must still exist at that point.
      journal_->push_back("asked");
    }
  }
  void OnAppPause(bool) override {
    if (when_ == "OnAppPause") engine().LoadScene(0);
  }
  void CallNamed(std::string_view name) override {
    // The object's name goes in front so that entries of a kept Loader and of a scene's own Loader
    // can be counted apart.
    if (name == "Late") journal_->push_back(object().name() + ".Late");
  }
  Routine Tick() {
    for (;;) {
      // Waiting comes first, so the frame that starts the routine adds no tick. The loop has no
      // end of its own and stops only when the routine is dropped with its object.
      co_await NextFrame();
      journal_->push_back(object().name() + ".tick");
    }
  }
 private:
  Journal* journal_;
  std::string when_;
};

class SceneLoadTest : public EngineTest {
 protected:
  void Register(const std::string& when) {
    // The hook name is captured by value because the builder runs again on each load, long after
    // Register has returned.
    engine.RegisterScene(0, [this, when](Scene& s) {
      ++builds;
      journal.push_back("build");
      s.CreateObject("Scenery").AddComponent<Loader>(&journal, when);
    });
  }
  int builds = 0;
};

TEST_F(SceneLoadTest, LoadAskedInAFrameHappensAfterIt) {
  Register("OnFrame");
  engine.LoadScene(0);
  Ref<Object> old(scene.Find("Scenery"));
  journal.clear();

  // Watcher is made outside the builder, so it shows both that late hooks still run after the
  // request and that the next build does not bring it back.
  struct Late : ComponentOf<Late> {
    Journal* j = nullptr;
    void OnLateFrame() override { j->push_back("late"); }
  };
  scene.CreateObject("Watcher").AddComponent<Late>().j = &journal;
  engine.RunFrame();
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(old);
  ASSERT_NE(scene.Find("Scenery"), nullptr);
  EXPECT_EQ(scene.Find("Watcher"), nullptr);
  // The rest of the frame ran before the old scene went.
  auto at = [&](const std::string& e) { return std::find(journal.begin(), journal.end(), e) - journal.begin(); };
  // An entry that is missing gives the journal's size, so a lost "asked" or "late" fails these
  // comparisons too.
  EXPECT_LT(at("asked"), at("late"));
  EXPECT_LT(at("late"), at("build"));
}

TEST_F(SceneLoadTest, KeptObjectsSurviveWithTheirChildrenAndRoutinesOthersGoForGood) {
  Register("none");
  engine.LoadScene(0);
  Object& keeper = scene.CreateObject("Keeper");
  scene.KeepAcrossLoads(keeper);
  // Added after its parent was marked as kept, yet it must be kept as well.
  Object& child = scene.CreateObject("KeptChild", &keeper);
  keeper.AddComponent<Loader>(&journal, "none");
  Object& other = scene.CreateObject("Other");
  Object& marked = scene.CreateObject("MarkedChild", &other);
  scene.KeepAcrossLoads(marked);  // keeps its root: a child never leaves without its parent
  auto& keptProbe = child.AddComponent<Probe>(&journal, "kept");
  engine.RunFrame();  // set-up: routines and delayed calls start
  Ref<Object> scenery(scene.Find("Scenery")), keeperRef(&keeper), markedRef(&marked);
  journal.clear();

  engine.LoadScene(0);
  Frames(10);
  EXPECT_FALSE(scenery);
  EXPECT_TRUE(keeperRef);
  EXPECT_TRUE(markedRef);
  EXPECT_EQ(child.parent(), &keeper);
  EXPECT_EQ(EntriesOf("kept.OnCreate").size(), 0u);
  EXPECT_EQ(EntriesOf("kept.OnDestroy").size(), 0u);
  EXPECT_TRUE(keptProbe.IsSetUp());
  // The old scene's routine and delayed call never ran after the load; the keeper's go on.
  auto count = [&](const std::string& e) { return std::count(journal.begin(), journal.end(), e); };
  // The keeper's routine was already waiting before the load, so it ticks in each of the ten
  // frames. The new Scenery is set up in the first of them and ticks from the second, which gives
  // 9.
  EXPECT_EQ(count("Keeper.tick"), 10);
  EXPECT_EQ(count("Keeper.Late"), 1);
  EXPECT_EQ(count("Scenery.tick"), 9);  // only the new scene's own, from its first frame on
  EXPECT_EQ(count("Scenery.Late"), 1);
  // One routine each for Keeper and the new Scenery; the old scene's must have left the scheduler,
  // not just gone quiet.
  EXPECT_EQ(engine.scheduler().routineCount(), 2u);
}

TEST_F(SceneLoadTest, LoadAskedWhileASceneIsBuiltWaitsForTheNextFrame) {
  Register("OnCreate");
  engine.LoadScene(0);
  EXPECT_EQ(builds, 1);
  Ref<Object> first(scene.Find("Scenery"));
  ASSERT_TRUE(first);
  engine.RunFrame();
  EXPECT_FALSE(first);
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneLoadTest, LoadAskedFromOnAppPauseWaitsForTheNextFrame) {
  Register("OnAppPause");
  engine.LoadScene(0);
  engine.RunFrame();
  Ref<Object> first(scene.Find("Scenery"));
  // This calls the hooks outside a frame, where a load would otherwise happen at once.
  engine.SetAppPaused(true);
  EXPECT_TRUE(first) << "the scene went while its components were being called";
  engine.RunFrame();
  EXPECT_FALSE(first);
  EXPECT_EQ(builds, 2);
}

TEST_F(SceneLoadTest, KeptObjectsShownOrEnabledByTheNextBuildStartAgain) {
  Object& kept = scene.CreateObject("Kept");
  scene.KeepAcrossLoads(kept);
  auto& shown = kept.AddComponent<Probe>(&journal, "shown");
  Object& hiddenChild = scene.CreateObject("HiddenChild", &kept);
  hiddenChild.SetActive(false);
  hiddenChild.AddComponent<Probe>(&journal, "never-created");
  auto& switched = kept.AddComponent<Probe>(&journal, "switched");
  switched.enabled(false);
  engine.RunFrame();
  kept.SetActive(false);
  journal.clear();

  // The builder makes nothing and only switches kept objects back on. Its references stay valid
  // because Kept and its child survive the load.
  engine.RegisterScene(0, [&](Scene&) {
    kept.SetActive(true);
    hiddenChild.SetActive(true);
    switched.enabled(true);
    journal.push_back("built");
  });
  engine.LoadScene(0);
  // Hooks wait until the builder has returned, hence "built" first. The two probes on Kept were
  // created earlier and only get OnEnable; the one under HiddenChild was never active before, so
  // its OnCreate comes now.
  EXPECT_EQ(journal, (Journal{"built", "shown.OnEnable", "switched.OnEnable", "never-created.OnCreate",
                              "never-created.OnEnable"}));
  EXPECT_TRUE(shown.isActiveAndEnabled());
}

class Litterer : public ComponentOf<Litterer> {
 public:
  void OnDestroy() override { object().scene().CreateObject("Litter"); }
};

TEST_F(SceneLoadTest, ObjectsMadeWhileTheOldSceneIsDestroyedGoWithIt) {
  engine.RegisterScene(1, [](Scene& s) { s.CreateObject("Litterbug").AddComponent<Litterer>(); });
  engine.LoadScene(1);
  engine.RunFrame();
  // Destroying the first Litterbug makes a Litter in the middle of the teardown. Only the new
  // Litterbug may remain, so the count is 1.
  engine.LoadScene(1);
  EXPECT_EQ(scene.Find("Litter"), nullptr);
  EXPECT_EQ(scene.objectCount(), 1u);
}

TEST_F(SceneLoadTest, UnknownSceneIsAnErrorAndKeepsTheCurrentOne) {
  Register("none");
  engine.LoadScene(0);
  // No builder has index 7. The load must fail before anything of the current scene is destroyed,
  // and the error must name the index.
  engine.LoadScene(7);
  EXPECT_NE(scene.Find("Scenery"), nullptr);
  EXPECT_EQ(engine.activeSceneIndex(), 0);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("7"), std::string::npos);
}

}  // namespace
}  // namespace velmo::platform::testing
