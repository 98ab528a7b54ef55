/*
 * Runs short command scripts against a small interface and checks both their effects and their
 * failure messages. CommandRun parses the text, ties a ScriptPlayer to the scene's engine and a
 * backend, and steps frames until the script ends. The table covers taps, slider changes and a
 * headless screenshot; separate tests cover a covered control, lines rejected while parsing, and
 * screenshots from an offscreen backend.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/backends/desktop/OffscreenBackend.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/runner/RunError.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/ScriptPlayer.h"
#include "platform/widgets/UiFixture.h"

namespace velmo::platform::runner {
namespace {

using platform::testing::UiScene;

// Plays a script against the two-screen interface of UiScene.
class CommandRun {
 public:
  // Parsing happens here, before any frame, so a bad line throws from the constructor. The player
  // is given the engine of `ui`, which is declared before it and therefore outlives it.
  CommandRun(const std::string& text, Backend& backend) {
    CommandRegistry commands;
    RegisterBuiltinCommands(commands);
    player_.emplace(ParseScript(text, "s.txt", commands), ui.engine(), backend);
  }
  void RunToEnd() {
    // The limit of 100 frames stops a script that never finishes from hanging the test. One more
    // frame always follows the loop.
    for (int i = 0; i < 100 && !player_->finished(); ++i) ui.Frame();
    ui.Frame();
  }
  const std::string& failure() const { return player_->failure(); }

  UiScene ui;

 private:
  std::optional<ScriptPlayer> player_;
};

// The last two fields are the state expected after the run. A sliderValue of 3 is the untouched
// slider, so failing commands are also shown to have changed nothing.
struct CommandCase {
  const char* name;
  const char* script;
  const char* failurePart;  // empty: the script runs through
  int clicks;
  float sliderValue;
};

class UiCommandTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(UiCommandTest, DoesTheCommandOrFailsSayingWhy) {
  HeadlessBackend backend;
  CommandRun run(GetParam().script, backend);
  run.RunToEnd();
  std::string part = GetParam().failurePart;
  // Searching for an empty string always succeeds, so a script meant to run through needs its own
  // exact comparison or any failure would pass.
  if (part.empty())
    EXPECT_EQ(run.failure(), "");
  else
    EXPECT_NE(run.failure().find(part), std::string::npos) << run.failure();
  EXPECT_EQ(run.ui.clicks, GetParam().clicks);
  EXPECT_EQ(run.ui.hiddenClicks, 0);
  EXPECT_FLOAT_EQ(run.ui.slider().value(), GetParam().sliderValue);
}

// TapShown expects two clicks because the bare name and the full path reach the same button.
// TapStopsTheScript expects none, although its second tap is valid, because the first failure ends
// the script.
INSTANTIATE_TEST_SUITE_P(
    Scripts, UiCommandTest,
    ::testing::Values(
        CommandCase{"TapShown", "tap btnPlay\ntap GameOverMenu/btnPlay\n", "", 2, 3},
        CommandCase{"TapHidden", "tap PauseMenu/btnPlay\n", "is hidden", 0, 3},
        CommandCase{"TapMissing", "tap btnNope\n", "no control \"btnNope\"", 0, 3},
        CommandCase{"TapStopsTheScript", "tap btnNope\ntap btnPlay\n", "btnNope", 0, 3},
        CommandCase{"SetSlider", "set sensitivitySlider 4.5\n", "", 0, 4.5f},
        CommandCase{"SetOutsideTheRange", "set sensitivitySlider 9\n", "outside", 0, 3},
        CommandCase{"SetOnAButton", "set btnPlay 1\n", "not a slider", 0, 3},
        CommandCase{"ScreenshotHeadless", "screenshot shot.png\n", "use --offscreen", 0, 3}),
    [](const auto& info) { return info.param.name; });

TEST(UiCommandCoverTest, TapOnACoveredControlFailsNamingWhatCoversIt) {
  HeadlessBackend backend;
  CommandRun run("tap btnPlay\n", backend);
  Object& overlay = run.ui.Screen("AdOverlay");
  // The overlay is added after parsing but before the first frame, so the tap already meets it.
  // Its sort order and position put its button over btnPlay.
  overlay.GetComponent<Canvas>()->sortOrder = 5;
  run.ui.Child(overlay, "btnCloseAd", {300, 780}, {500, 200}).AddComponent<Button>();
  run.RunToEnd();
  EXPECT_NE(run.failure().find("covered by AdOverlay/btnCloseAd"), std::string::npos) << run.failure();
  EXPECT_EQ(run.ui.clicks, 0);
}

TEST(UiCommandParseTest, BadLinesStopBeforeTheRun) {
  CommandRegistry commands;
  RegisterBuiltinCommands(commands);
  struct Case {
    const char* text;
    const char* part;
  };
  // 1e99 is well formed but far beyond the largest float, about 3.4e38, and is refused like plain
  // text.
  for (const Case& c : {Case{"set sensitivitySlider abc\n", "not a number"}, Case{"set sensitivitySlider\n", "set NAME VALUE"},
                        Case{"tap\n", "tap NAME"}, Case{"screenshot\n", "screenshot FILE"},
                        Case{"set s 1e99\n", "not a number"}}) {
    try {
      ParseScript(c.text, "s.txt", commands);
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const RunError& e) {
      EXPECT_NE(std::string(e.what()).find(c.part), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("s.txt:1"), std::string::npos) << e.what();
    }
  }
}

TEST(UiCommandScreenshotTest, OffscreenRunWritesThePicture) {
  OffscreenBackend backend(108, 192);
  auto path = std::filesystem::temp_directory_path() / ("velmo-cmd-" + std::to_string(::getpid()) + ".png");
  CommandRun run("screenshot " + path.string() + "\n", backend);
  // The renderer needs the engine owned by `run`, so it can be attached only after `run` exists,
  // and it must be there before the screenshot command plays.
  backend.AttachRenderer(run.ui.engine());
  run.RunToEnd();
  EXPECT_EQ(run.failure(), "");
  EXPECT_TRUE(std::filesystem::exists(path));
  // The size check rules out a file that was created but left empty or nearly so.
  EXPECT_GT(std::filesystem::file_size(path), 100u);
  std::filesystem::remove(path);
}

TEST(UiCommandScreenshotTest, UnwritableFileFailsTheRun) {
  OffscreenBackend backend(108, 192);
  CommandRun run("screenshot /nonexistent-dir/a.png\n", backend);
  backend.AttachRenderer(run.ui.engine());
  run.RunToEnd();
  // The script parses, so the bad path shows up only during the run, as a failure text that must
  // name the file.
  EXPECT_NE(run.failure().find("/nonexistent-dir/a.png"), std::string::npos) << run.failure();
}

}  // namespace
}  // namespace velmo::platform::runner
