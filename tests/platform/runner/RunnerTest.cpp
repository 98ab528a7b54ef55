/*
 * Runs whole headless sessions through RunMain, with command-line arguments and a GameHooks, and
 * checks the exit status and what the run left behind. The hooks write to one shared journal, so a
 * single comparison covers both what happened and in which order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/runner/RunError.h"
#include "platform/runner/Runner.h"
#include "platform/runner/script/OnceStep.h"
#include "support/TempDir.h"

namespace velmo::platform::runner {
namespace {

namespace fs = std::filesystem;

class RunnerSession : public ::testing::Test {
 protected:
  // Must stay the first member: dir and prefs are initialised from it, and members are built in
  // the order they are declared.
  velmo::test::TempDir tmp;
  fs::path dir = tmp.path();
  std::string prefs = tmp.File("prefs.db");
};

TEST_F(RunnerSession, GameCommandsAndSetUpComeInBeforeTheScriptAndTheFirstScene) {
  // The unnamed stream closes at the end of this statement, so the script is complete on disk
  // before RunMain reads it.
  std::ofstream(dir / "s.txt") << "wait 0.05\nbeep\n";
  std::vector<std::string> journal;
  GameHooks game;
  game.registerCommands = [&](CommandRegistry& commands) {
    commands.Register({"beep", "beep", "a test command", [&](const ScriptLine&) {
                         return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>([&](ScriptContext& c) {
                           journal.push_back("beep at frame " + std::to_string(c.engine.clock().frameCount()));
                         }));
                       }});
  };
  game.setup = [&](Engine& engine, const RunOptions& options) {
    journal.push_back(options.headless ? "setup headless" : "setup windowed");
    engine.RegisterScene(3, [&](Scene&) { journal.push_back("scene 3 built"); });
  };
  game.firstScene = 3;
  std::string script = (dir / "s.txt").string();
  EXPECT_EQ(RunMain({"--headless", "--prefs", prefs, "--script", script}, game), kExitOk);
  // The wait starts in frame 1, and 0.05 s is three frames at 60 a second, so the beep comes in
  // frame 4.
  EXPECT_EQ(journal, (std::vector<std::string>{"setup headless", "scene 3 built", "beep at frame 4"}));
}

TEST_F(RunnerSession, AGameSetUpThatThrowsFailsTheRun) {
  GameHooks game;
  game.setup = [](Engine&, const RunOptions&) { throw std::runtime_error("no scene content"); };
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunMain({"--headless", "--frames", "1", "--prefs", prefs}, game), kExitRunFailed);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("velmo: the run failed: no scene content"), std::string::npos);
}

}  // namespace
}  // namespace velmo::platform::runner
