/*
 * Checks where the prefs file goes, when the next frame is due and when the frame loop ends. The
 * first two are plain functions, so tables feed them an environment lookup or a set of times and
 * compare the result. The loop is run with a real Engine against a fake window that limits the
 * number of frames and counts the presents.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/runner/DefaultPaths.h"
#include "platform/runner/RunError.h"
#include "platform/app/Backend.h"
#include "platform/runner/RunLoop.h"

namespace velmo::platform::runner {
namespace {

TEST(DefaultPrefsPath, FollowsTheXdgDataFolderThenHome) {
  struct Case {
    std::map<std::string, std::string> env;
    std::string path;
  };
  const std::vector<Case> cases = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/u"}}, "/data/velmo/prefs.db"},
      {{{"HOME", "/home/u"}}, "/home/u/.local/share/velmo/prefs.db"},
      {{{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/u"}}, "/home/u/.local/share/velmo/prefs.db"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.local/share/velmo/prefs.db"},
  };
  for (const auto& c : cases) {
    // Stands in for the process environment: a missing name gives nullptr, as getenv does, while
    // an XDG_DATA_HOME that is set but empty gives "". Both have to end in the HOME path.
    auto env = [&](const char* name) -> const char* {
      auto it = c.env.find(name);
      return it == c.env.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DefaultPrefsPath(env), c.path);
  }
  EXPECT_THROW(DefaultPrefsPath([](const char*) -> const char* { return nullptr; }), RunError);
}

TEST(NextFrameDeadline, KeepsAFixedBeatThatLatenessDoesNotShift) {
  struct Case {
    const char* what;
    double last, now;
    // Frames per second: 50 makes a period of 0.02 s. Zero or less means no cap, and the deadline
    // is then simply now.
    int rate;
    double next;
  } cases[] = {
      {"early: one period after the last deadline", 1.0, 1.004, 50, 1.02},
      {"a little late: still on the beat, so the next wait is shorter", 1.0, 1.03, 50, 1.02},
      {"more than a period behind: start again from now", 1.0, 1.05, 50, 1.05},
      {"no cap", 1.0, 1.001, 0, 1.001},
      {"no cap", 1.0, 1.001, -1, 1.001},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(NextFrameDeadline(c.last, c.now, c.rate), c.next) << c.what;
  // Sixty deadlines in a row span exactly one second, however long each frame took.
  double deadline = 0;
  // Each call comes 0 to 6 ms after the deadline, well inside the period of about 16.7 ms, so
  // lateness must not add up: 60 steps of 1/60 s make 1 s. The tolerance is for rounding in the
  // sum.
  for (int i = 0; i < 60; ++i) deadline = NextFrameDeadline(deadline, deadline + 0.001 * (i % 7), 60);
  EXPECT_NEAR(deadline, 1.0, 1e-9);
}

}  // namespace
}  // namespace velmo::platform::runner

namespace velmo::platform::runner {
namespace {

// A window that the user closes after `openFrames` frames.
class ClosingWindow : public Backend {
 public:
  explicit ClosingWindow(int openFrames) : openFrames_(openFrames) {}
  // The call that returns false is counted too. With openFrames 3, calls one to three return true
  // and the fourth reports the window closed.
  bool PumpEvents(Engine&) override { return pumps_++ < openFrames_; }
  void Present() override { ++presents; }
  bool drawsFrames() const override { return true; }
  int presents = 0;

 private:
  int openFrames_;
  int pumps_ = 0;
};

TEST(RunFrames, RunsPresentedFramesUntilFinishedOrTheWindowCloses) {
  struct Case {
    int openFrames;
    uint64_t finishAt;
    uint64_t frames;
  };
  // The finish test wins in the first case and the window in the second. In the third the window
  // is closed before the first frame, so nothing is run or presented.
  for (const Case& c : {Case{100, 5, 5}, Case{3, 5, 3}, Case{0, 5, 0}}) {
    Engine engine;
    ClosingWindow window(c.openFrames);
    RunFrames(engine, window, [&] { return engine.clock().frameCount() >= c.finishAt; });
    EXPECT_EQ(engine.clock().frameCount(), c.frames);
    EXPECT_EQ(window.presents, static_cast<int>(c.frames));
  }
}

}  // namespace
}  // namespace velmo::platform::runner
