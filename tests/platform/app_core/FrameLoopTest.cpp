#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "platform/scene/EngineFixture.h"
#include "platform/time/Routine.h"

namespace velmo::platform::testing {
namespace {

// A service that notes each of its hooks; `throwIn` names one that throws instead.
class Recorder : public EngineService {
 public:
  Recorder(Journal* j, std::string throwIn = "") : journal_(j), throwIn_(std::move(throwIn)) {}
  void OnHostMessages() override { Note("host messages"); }
  void OnInput() override { Note("input"); }
  void OnPhysicsStep(double) override { Note("world step"); }
  void OnRender() override { Note("render"); }
  void OnFrameEnd() override { Note("frame end"); }

 private:
  void Note(const std::string& what) {
    if (what == throwIn_) throw std::runtime_error("broken " + what);
    journal_->push_back(what);
  }
  Journal* journal_;
  std::string throwIn_;
};

// Starts a routine with a next-frame and an end-of-frame wait, a delayed call,
// and destroys itself, all in its first frame.
class Everything : public ComponentOf<Everything> {
 public:
  explicit Everything(Journal* j = nullptr) : journal_(j) {}
  void OnSetUp() override {
    journal_->push_back("OnSetUp");
    StartRoutine(Waits());
    Invoke("Call", 0);
  }
  void OnPhysicsStep() override { journal_->push_back("OnPhysicsStep"); }
  void OnFrame() override { journal_->push_back("OnFrame"); }
  void OnLateFrame() override { journal_->push_back("OnLateFrame"); }
  void OnDestroy() override { journal_->push_back("OnDestroy"); }
  void CallNamed(std::string_view name) override { journal_->push_back("delayed " + std::string(name)); }
  Routine Waits() {
    co_await NextFrame();
    journal_->push_back("routine");
    co_await EndOfFrame();
    journal_->push_back("end-of-frame routine");
    object().scene().Destroy(object());
    engine().LoadScene(0);
  }

 private:
  Journal* journal_;
};

using FrameLoopTest = EngineTest;

TEST_F(FrameLoopTest, OneFrameRunsEveryPhaseInItsOrder) {
  engine.AddService(std::make_unique<Recorder>(&journal));
  engine.RegisterScene(0, [this](Scene&) { journal.push_back("scene load"); });
  scene.CreateObject("E").AddComponent<Everything>(&journal);
  engine.AddHook(Engine::Hook::FrameStart, [this] { journal.push_back("frame start hook"); });
  engine.AddHook(Engine::Hook::BeforeRender, [this] { journal.push_back("before render hook"); });
  engine.AddHook(Engine::Hook::FrameEnd, [this] { journal.push_back("frame end hook"); });
  engine.RunFrame();
  journal.clear();
  engine.RunFrame();
  EXPECT_EQ(journal, (Journal{"frame start hook", "host messages", "input", "OnPhysicsStep", "world step", "OnFrame",
                              "routine", "delayed Call", "OnLateFrame", "before render hook", "render",
                              "end-of-frame routine", "OnDestroy", "scene load", "frame end hook", "frame end"}));
}

// A tap in the first frame of a scene must find its components set up: the
// play button's handler frees the ball, and the ball's own set-up, had it run
// after the tap, would freeze it again for good.
TEST_F(FrameLoopTest, ComponentsMadeBeforeAFrameAreSetUpBeforeItsMessagesAndInput) {
  struct InputProbe : EngineService {
    Journal* journal;
    explicit InputProbe(Journal* j) : journal(j) {}
    void OnHostMessages() override { journal->push_back("host messages"); }
    void OnInput() override { journal->push_back("input"); }
  };
  engine.AddService(std::make_unique<InputProbe>(&journal));
  engine.RunFrame();
  journal.clear();
  scene.CreateObject("late").AddComponent<Probe>(&journal, "late");
  journal.clear();  // its OnCreate and OnEnable
  engine.RunFrame();
  ASSERT_GE(journal.size(), 3u);
  EXPECT_EQ(Journal(journal.begin(), journal.begin() + 3), (Journal{"late.OnSetUp", "host messages", "input"}));
}

TEST_F(FrameLoopTest, PhysicsStepsFollowGameTimeWithABoundedCatchUp) {
  EngineOptions options;
  options.fixedStep = false;
  Engine measured(options);
  Journal steps;
  measured.AddService(std::make_unique<Recorder>(&steps));
  auto countSteps = [&](double dt) {
    steps.clear();
    measured.RunFrame(dt);
    return std::count(steps.begin(), steps.end(), "world step");
  };
  EXPECT_EQ(countSteps(1.0 / 120), 0);
  EXPECT_EQ(countSteps(1.0 / 120), 1);
  EXPECT_EQ(countSteps(3.0 / 60), 3);
  // A stall of seconds is capped at a third of a second of game time, and at most
  // a quarter second of steps is caught up.
  EXPECT_EQ(countSteps(10.0), 15);
  EXPECT_EQ(countSteps(1.0 / 60), 1);
}

// Throws from the hook it is told to.
class Faulty : public ComponentOf<Faulty> {
 public:
  explicit Faulty(std::string hook = "") : hook_(std::move(hook)) {}
  void OnCreate() override { Maybe("OnCreate"); }
  void OnSetUp() override { Maybe("OnSetUp"); }
  void OnFrame() override { Maybe("OnFrame"); }
  void OnLateFrame() override { Maybe("OnLateFrame"); }
  void OnDestroy() override { Maybe("OnDestroy"); }

 private:
  void Maybe(const char* hook) {
    if (hook_ == hook) throw std::runtime_error("bad " + hook_);
  }
  std::string hook_;
};

class ThrowingHookTest : public EngineTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ThrowingHookTest, EndsThatHookOnlyIsLoggedAndTheLoopGoesOn) {
  scene.CreateObject("Bad").AddComponent<Faulty>(GetParam());
  Object& good = scene.CreateObject("Good");
  good.AddComponent<Probe>(&journal, "good");
  Frames(2);
  scene.DestroyAll();
  ASSERT_GE(errors.size(), 1u);
  EXPECT_NE(errors[0].find(std::string("Bad/Faulty.") + GetParam() + " failed: bad " + GetParam()), std::string::npos)
      << errors[0];
  EXPECT_EQ(EntriesOf("good.OnLateFrame").size(), 2u);
  EXPECT_EQ(EntriesOf("good.OnDestroy").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Hooks, ThrowingHookTest,
                         ::testing::Values("OnCreate", "OnSetUp", "OnFrame", "OnLateFrame", "OnDestroy"));

TEST_F(FrameLoopTest, AThrowingServiceIsLoggedAndTheFrameGoesOn) {
  engine.AddService(std::make_unique<Recorder>(&journal, "render"));
  engine.RegisterScene(0, [](Scene& s) { s.CreateObject("Scenery"); });
  engine.LoadScene(0);
  engine.RunFrame();
  engine.LoadScene(0);  // idle again: a throw in the last frame left nothing stuck
  EXPECT_EQ(engine.sceneLoads(), 2u);
  EXPECT_EQ(journal, (Journal{"host messages", "input", "world step", "frame end"}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Recorder.OnRender failed: broken render");
}

TEST_F(FrameLoopTest, AppPauseReachesActiveComponentsOnceEachWay) {
  Object& o = scene.CreateObject("P");
  o.AddComponent<Probe>(&journal, "p");
  engine.RunFrame();
  journal.clear();
  engine.SetAppPaused(true);
  engine.SetAppPaused(true);
  engine.SetAppPaused(false);
  EXPECT_EQ(journal, (Journal{"p.OnAppPause(true)", "p.OnAppPause(false)"}));
}

// Looks the scene over in OnDestroy, as a manager clearing its static instance does.
class Farewell : public ComponentOf<Farewell> {
 public:
  explicit Farewell(Journal* j = nullptr) : journal_(j) {}
  void OnDestroy() override {
    journal_->push_back(engine().scene().FindObjectOfType<Farewell>() ? "scene reachable" : "scene empty");
  }

 private:
  Journal* journal_;
};

TEST(EngineShutdownTest, RunsOnDestroyWhileTheSceneIsStillReachable) {
  Journal journal;
  {
    Engine engine;
    engine.scene().CreateObject("Manager").AddComponent<Farewell>(&journal);
    engine.RunFrame();
  }
  EXPECT_EQ(journal, (Journal{"scene reachable"}));
  EXPECT_EQ(Engine::Current(), nullptr);
}

TEST_F(FrameLoopTest, ServicesAreFoundByTheirType) {
  Recorder& r = engine.AddService(std::make_unique<Recorder>(&journal));
  EXPECT_EQ(engine.service<Recorder>(), &r);
  EXPECT_EQ(engine.service<Faulty>(), nullptr);
  EXPECT_EQ(Engine::Current(), &engine);
}

// A frame calls a service only for the hooks its type overrides. Added as a
// type above its own, it is still called for what its own type overrides; one
// added during a pass of a hook gets that hook in the same pass.
TEST_F(FrameLoopTest, ServicesHearTheHooksTheirOwnTypeOverrides) {
  struct Base : EngineService {
    Journal* journal;
    explicit Base(Journal* j) : journal(j) {}
    void OnInput() override { journal->push_back("base input"); }
  };
  struct Below final : Base {
    using Base::Base;
    void OnRender() override { journal->push_back("below render"); }
  };
  struct Late final : EngineService {
    Journal* journal;
    explicit Late(Journal* j) : journal(j) {}
    void OnFrameEnd() override { journal->push_back("late frame end"); }
  };
  struct Adder final : EngineService {
    Engine* engine;
    Journal* journal;
    bool added = false;
    Adder(Engine* e, Journal* j) : engine(e), journal(j) {}
    void OnFrameEnd() override {
      journal->push_back("adder frame end");
      if (!std::exchange(added, true)) engine->AddService(std::make_unique<Late>(journal));
    }
  };
  Base& below = engine.AddService<Base>(std::make_unique<Below>(&journal));
  EXPECT_EQ(engine.service<Base>(), &below) << "found by the type it was added as";
  engine.AddService(std::make_unique<Adder>(&engine, &journal));
  engine.RunFrame();
  EXPECT_EQ(journal, (Journal{"base input", "below render", "adder frame end", "late frame end"}));
  journal.clear();
  engine.RunFrame();
  EXPECT_EQ(journal, (Journal{"base input", "below render", "adder frame end", "late frame end"}));
}

}  // namespace
}  // namespace velmo::platform::testing
