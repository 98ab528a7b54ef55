/*
 * Checks coroutines that a component starts and the engine's scheduler resumes. Runner's routines
 * write their steps into the same journal as its OnFrame and OnLateFrame, so the entries show in
 * which phase of a frame each wait ended. The fixture runs one frame and clears the journal before
 * a test begins. Tests then start, stop, hide or destroy, run frames, and count entries and live
 * routines.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/scene/EngineFixture.h"
#include "platform/time/Routine.h"

namespace velmo::platform::testing {
namespace {

// Notes into the journal when its frame is destroyed, so a test can tell a
// finished or stopped routine from one left hanging.
struct FrameGuard {
  Journal* journal;
  ~FrameGuard() { journal->push_back("frame gone"); }
};

class Runner : public ComponentOf<Runner> {
 public:
  explicit Runner(Journal* j = nullptr) : journal_(j) {}
  void OnFrame() override { journal_->push_back("OnFrame"); }
  void OnLateFrame() override { journal_->push_back("OnLateFrame"); }

  Routine Steps() {
    FrameGuard guard{journal_};
    journal_->push_back("step 1");
    co_await NextFrame();
    journal_->push_back("step 2");
    co_await EndOfFrame();
    journal_->push_back("step 3");
    co_await EndOfFrame();
    journal_->push_back("step 4");
  }
  Routine WaitSeconds(float s) {
    co_await Seconds(s);
    journal_->push_back("waited");
  }
  Routine Forever() {
    FrameGuard guard{journal_};
    // The loop has no exit, so "frame gone" can only come from the suspended coroutine being
    // destroyed.
    for (;;) {
      co_await NextFrame();
      journal_->push_back("tick");
    }
  }
  Routine Throws() {
    // Waiting first makes the exception leave while the scheduler resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("boom");
  }
  Routine StopsItself() {
    FrameGuard guard{journal_};
    co_await NextFrame();
    // Called while this coroutine is running, so its frame cannot be destroyed yet. The step goes
    // on to the next co_await and ends there.
    StopAllRoutines();
    journal_->push_back("after stop");
    co_await NextFrame();
    journal_->push_back("never");
  }

 private:
  Journal* journal_;
};

class RoutineTest : public EngineTest {
 protected:
  RoutineTest() {
    obj = &scene.CreateObject("R");
    runner = &obj->AddComponent<Runner>(&journal);
    engine.RunFrame();
    journal.clear();
  }
  Object* obj;
  Runner* runner;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceThenEachWaitResumesInItsPhase) {
  runner->StartRoutine(runner->Steps());
  EXPECT_EQ(journal, (Journal{"step 1"}));
  journal.clear();
  engine.RunFrame();
  // Next frame: after OnFrame, before OnLateFrame; the end-of-frame wait ends in that same frame.
  EXPECT_EQ(journal, (Journal{"OnFrame", "step 2", "OnLateFrame", "step 3"}));
  journal.clear();
  engine.RunFrame();
  // A wait begun at the end of a frame is for the end of the next one.
  EXPECT_EQ(journal, (Journal{"OnFrame", "OnLateFrame", "step 4", "frame gone"}));
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, SecondsAreGameSecondsCountedInWholeFrames) {
  struct Case {
    float seconds;
    int frames;  // frames at 60 per second until it resumes
  };
  // As floats, 1/60 and 0.1 lie slightly above the exact values, yet they must resume after 1 and
  // 6 frames, so the wait has to absorb that rounding. 1.01 s is 60.6 frames and resumes on the
  // 61st. Zero seconds still waits one frame.
  for (Case c : {Case{0, 1}, Case{1.0f / 60, 1}, Case{0.1f, 6}, Case{0.5f, 30}, Case{1.01f, 61}}) {
    journal.clear();
    runner->StartRoutine(runner->WaitSeconds(c.seconds));
    int frames = 0;
    // The limit of 200 turns a routine that never resumes into a failed check instead of an
    // endless loop.
    while (std::find(journal.begin(), journal.end(), "waited") == journal.end() && frames < 200) {
      engine.RunFrame();
      ++frames;
    }
    EXPECT_EQ(frames, c.frames) << c.seconds << " s";
  }
}

TEST_F(RoutineTest, StopAllRoutinesDestroysTheirFrames) {
  runner->StartRoutine(runner->Forever());
  Frames(2);
  runner->StopAllRoutines();
  Frames(2);
  // The two ticks come from the frames before the stop; the two frames after it must add none.
  EXPECT_EQ(EntriesOf("tick").size(), 2u);
  EXPECT_EQ(EntriesOf("frame gone").size(), 1u);
}

TEST_F(RoutineTest, StoppingFromInsideTheRoutineEndsItAfterThatStep) {
  runner->StartRoutine(runner->StopsItself());
  // The first of these frames resumes the routine and reaches the stop; the other two would expose
  // a further step.
  Frames(3);
  EXPECT_EQ(EntriesOf("after stop").size(), 1u);
  EXPECT_TRUE(EntriesOf("never").empty());
  EXPECT_EQ(EntriesOf("frame gone").size(), 1u);
}

TEST_F(RoutineTest, HidingTheObjectEndsItsRoutinesButDisablingTheComponentDoesNot) {
  runner->StartRoutine(runner->Forever());
  runner->enabled(false);
  Frames(2);
  EXPECT_EQ(EntriesOf("tick").size(), 2u);
  runner->enabled(true);

  obj->SetActive(false);
  // One frame passes while the object is hidden. The tick count staying at two after it is shown
  // again proves that the routine was ended and not just paused.
  engine.RunFrame();
  obj->SetActive(true);
  Frames(2);
  EXPECT_EQ(EntriesOf("tick").size(), 2u);
  EXPECT_EQ(EntriesOf("frame gone").size(), 1u);
}

TEST_F(RoutineTest, NoneStartsOnAHiddenObject) {
  obj->SetActive(false);
  runner->StartRoutine(runner->Forever());
  // Showing the object must not bring the routine back: the start was refused with an error, not
  // put off.
  obj->SetActive(true);
  Frames(2);
  EXPECT_TRUE(EntriesOf("tick").empty());
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "R/Runner: routine not started, the object is inactive");
}

TEST_F(RoutineTest, DestroyingTheOwnerEndsItsRoutinesForGood) {
  runner->StartRoutine(runner->Forever());
  scene.Destroy(*obj);
  Frames(3);
  // It still runs in the frame that marks the object, never after.
  EXPECT_EQ(EntriesOf("tick").size(), 1u);
  EXPECT_EQ(EntriesOf("frame gone").size(), 1u);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, AnOwnerGoneWithoutTheFrameEndTellingTheSchedulerIsNeverResumed) {
  runner->StartRoutine(runner->Forever());
  // This routine has no FrameGuard, so one "frame gone" is right for two routines, and the routine
  // count of zero shows that this one went as well.
  runner->StartRoutine(runner->WaitSeconds(0));
  scene.Destroy(*obj);
  scene.FlushDestroyed();  // outside the frame's end, which would tell the scheduler
  Frames(2);
  EXPECT_TRUE(EntriesOf("tick").empty());
  EXPECT_TRUE(EntriesOf("waited").empty());
  EXPECT_EQ(EntriesOf("frame gone").size(), 1u);
  EXPECT_EQ(engine.scheduler().routineCount(), 0u);
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndTheOthersGoOn) {
  runner->StartRoutine(runner->Throws());
  runner->StartRoutine(runner->Forever());
  Frames(2);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("R/Runner.routine failed: boom"), std::string::npos) << errors[0];
  // Two ticks in two frames mean that the failure did not cost the other routine its turn in that
  // frame.
  EXPECT_EQ(EntriesOf("tick").size(), 2u);
}

}  // namespace
}  // namespace velmo::platform::testing
