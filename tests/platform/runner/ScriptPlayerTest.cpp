/*
 * Plays scripts on a headless engine and checks, frame by frame, what the game would read from
 * Input, telemetry and the log. ScriptRun parses the text and hands it to a ScriptPlayer, which
 * then moves on whenever the engine runs a frame. Commands that take no time run on in the same
 * frame, while a wait or a drag holds up those behind it. The expected frame numbers rest on a
 * step of 1/60 s.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/input/Input.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/ScriptPlayer.h"

namespace velmo::platform::runner {
namespace {

// What the game would read from the pointer in one frame.
struct PointerFrame {
  // A press and a release within one frame read as down and up but not held.
  bool down, held, up;
  // In canvas units, not the fractions of the script: on the 1080 by 1920 canvas, 0.5 0.25 becomes
  // 540, 480.
  Vec2 pos;
  bool operator==(const PointerFrame&) const = default;
};

// Lets a failed comparison print the fields instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const PointerFrame& p) {
  return os << "{down " << p.down << " held " << p.held << " up " << p.up << " at " << p.pos.x << "," << p.pos.y << "}";
}

PointerFrame Read(const Input& in) { return {in.GetPointerDown(), in.GetPointer(), in.GetPointerUp(), in.pointerPosition()}; }

// A headless engine with input, playing a script from its text.
class ScriptRun {
 public:
  explicit ScriptRun(const std::string& text) {
    input = &engine.AddService(std::make_unique<Input>());
    // Needed only for parsing: it is gone when the constructor returns, and the parsed script
    // lives on in the player.
    CommandRegistry commands;
    RegisterBuiltinCommands(commands);
    player.emplace(ParseScript(text, "s.txt", commands), engine, backend);
  }
  // Runs frames until the script is finished; the frame count it took.
  int RunToEnd(int limit = 1000) {
    int frames = 0;
    while (!player->finished() && frames < limit) Frame(), ++frames;
    return frames;
  }
  void Frame() { engine.RunFrame(); }
  uint64_t frame() { return engine.clock().frameCount(); }

  Engine engine{EngineOptions{}};
  HeadlessBackend backend;
  Input* input = nullptr;
  // Optional because it can be made only once the input service and the parsed script exist.
  // Declared last, so it is destroyed before the engine and the backend it was given.
  std::optional<ScriptPlayer> player;
};

TEST(ScriptPlayer, WaitLetsItsGameSecondsPassBeforeTheNextCommand) {
  ScriptRun run("wait 0.5\nkey back\nwait 0\nkey back");
  std::vector<uint64_t> backFrames;
  while (!run.player->finished()) {
    run.Frame();
    if (run.input->GetBackKeyDown()) backFrames.push_back(run.frame());
  }
  // The script can be finished while its second back key is still queued in Input, so one more
  // frame is run to see it.
  run.Frame();
  if (run.input->GetBackKeyDown()) backFrames.push_back(run.frame());
  // Starts in frame 1 (t = 1/60); 30 frames later half a second has passed.
  // The two back keys of that frame are two presses, so the second waits a frame.
  EXPECT_EQ(backFrames, (std::vector<uint64_t>{31, 32}));
}

TEST(ScriptPlayer, WaitUntilGoesOnOnceTheGameReportsTheState) {
  ScriptRun run("wait-until state=Playing 1\nwait-until screen=GameOverMenu\nquit");
  run.engine.AddHook(Engine::Hook::FrameEnd, [&] {
    if (run.frame() == 10) run.engine.telemetry().SetPhase("Playing");
    if (run.frame() == 20) run.engine.telemetry().SetScreenShown("GameOverMenu", true);
  });
  // The screen is shown at the end of frame 20, after the script has had its turn, so the wait
  // ends in frame 21 and quit runs in that same frame.
  EXPECT_EQ(run.RunToEnd(), 21);
  EXPECT_FALSE(run.player->failed());
}

TEST(ScriptPlayer, WaitUntilPastItsTimeOutFailsTheRunSayingWhy) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"wait 0.1\nwait-until state=GameOver 0.5\nquit",
       "script s.txt:2: wait-until state=GameOver 0.5: not reached within 0.5 s (the state is \"Menu\")"},
      {"wait-until screen=CashMenu 0.25",
       "script s.txt:1: wait-until screen=CashMenu 0.25: not reached within 0.25 s (CashMenu is not shown)"},
  };
  for (const auto& [text, message] : cases) {
    ScriptRun run(text);
    // The first expected message quotes this phase as the current state.
    run.engine.telemetry().SetPhase("Menu");
    std::vector<std::string> errors;
    run.engine.log().AddSink([&](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
    run.RunToEnd();
    EXPECT_TRUE(run.player->failed());
    EXPECT_EQ(run.player->failure(), message);
    EXPECT_EQ(errors, std::vector<std::string>{message}) << "the failure reaches the log (and so the trace)";
  }
}

TEST(ScriptPlayer, AppPauseAndQuit) {
  ScriptRun run("app-pause on\nwait 0.1\napp-pause off\nquit\nwait 100");
  run.Frame();
  EXPECT_TRUE(run.engine.appPaused());
  // The pause and the wait both start in frame 1, and 0.1 s is six more frames. Waits thus go on
  // while the app is paused; otherwise the script could never reach app-pause off.
  EXPECT_EQ(run.RunToEnd(), 6);
  EXPECT_FALSE(run.engine.appPaused());
  EXPECT_TRUE(run.player->finished()) << "quit ends the script before its last wait";
}

TEST(ScriptPlayer, PressAndReleaseInOneFrameIsATap) {
  ScriptRun run("press 0.5 0.25\nrelease\nmove 1 1");
  run.Frame();
  // All three commands run in one frame, and the position read is the last one set, here by the
  // move after the release.
  EXPECT_EQ(Read(*run.input), (PointerFrame{true, false, true, {1080, 1920}}));
  ScriptRun atRelease("press 0.5 0.25\nrelease");
  atRelease.Frame();
  EXPECT_EQ(Read(*atRelease.input), (PointerFrame{true, false, true, {540, 480}})) << "release is where the pointer is";
}

TEST(ScriptPlayer, DragFeedsWhatAnEvenlyDraggedMouseWould) {
  std::vector<PointerFrame> scripted;
  {
    ScriptRun run("drag 0 0.5 1 0.25 0.1");
    while (!run.player->finished()) {
      run.Frame();
      scripted.push_back(Read(*run.input));
    }
  }
  // A mouse backend queues its events before each frame, from PumpEvents.
  std::vector<PointerFrame> mouse;
  {
    Engine engine{EngineOptions{}};
    Input& input = engine.AddService(std::make_unique<Input>());
    const Vec2 from{0, 960}, to{1080, 480};
    for (int k = 0; k <= 6; ++k) {
      // Frame 0 presses, frames 1 to 5 move and frame 6 releases at the end point. At k = 3 the
      // pointer is halfway, at 540, 720. The divisor is a float because k / 6 in integers would be
      // 0 for every move.
      if (k == 0) input.QueuePointerDown(from);
      else if (k < 6) input.QueuePointerMove(from + (to - from) * (k / 6.0f));
      else input.QueuePointerUp(to);
      engine.RunFrame();
      mouse.push_back(Read(input));
    }
  }
  ASSERT_EQ(scripted.size(), 7u) << "0.1 s is six frames of movement after the press";
  for (size_t k = 0; k < mouse.size(); ++k) {
    EXPECT_EQ(scripted[k].down, mouse[k].down) << k;
    EXPECT_EQ(scripted[k].held, mouse[k].held) << k;
    EXPECT_EQ(scripted[k].up, mouse[k].up) << k;
    // The two paths may round their float steps differently, so positions are compared with a
    // tolerance.
    EXPECT_NEAR(scripted[k].pos.x, mouse[k].pos.x, 1e-3) << k;
    EXPECT_NEAR(scripted[k].pos.y, mouse[k].pos.y, 1e-3) << k;
  }
  // The end point is compared exactly: the drag has to finish on it, without rounding left over
  // from the steps.
  EXPECT_EQ(scripted.back(), (PointerFrame{false, false, true, {1080, 480}}));
}

TEST(ScriptPlayer, AZeroSecondDragPressesAndReleasesInOneFrame) {
  ScriptRun run("drag 0 0 1 1 0");
  EXPECT_EQ(run.RunToEnd(), 1);
  // With no frames between press and release, the start point is never seen; only the end is read.
  EXPECT_EQ(Read(*run.input), (PointerFrame{true, false, true, {1080, 1920}}));
}

}  // namespace
}  // namespace velmo::platform::runner
