#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "GameServices.h"
#include "platform/runner/Runner.h"
#include "scenario/harness/VelmoProcess.h"

namespace velmo::scenario {
namespace {

// A session that touches every input: the bot steers and taps through the
// menus, a script pauses the application, and the host reports an install.
constexpr const char* kScript = R"(autoplay on
wait 6
app-pause on
wait 0.5
app-pause off
host OnAppsFlyerReturnStatus 1
wait 6
)";

std::vector<std::string> SessionArgs(const ScenarioFolder& folder, const std::string& name) {
  return {"--headless",  "--seed",     "11", "--date", "2026-03-01 09:30:00", "--script",
          folder.Path("play.txt").string(), "--prefs", folder.Path(name + "/prefs.db").string(), "--record",
          folder.Path(name + ".vrec").string(), "--max-run-seconds", "8"};
}

// In this process, as a test that makes several games would: each game's
// engine starts the process's own state afresh.
int RunInThisProcess(const std::vector<std::string>& args) {
  const std::vector<std::string_view> views(args.begin(), args.end());
  return platform::runner::RunMain(views, GameHooks());
}

// Nothing the game does depends on the wall clock, addresses, a second random
// source or memory it never set: the same seeded session makes the same
// recording, state checkpoints and all, twice in one process and in two.
TEST(SameSession, TwiceInOneProcessAndInTwoProcessesMakesTheSameRecording) {
  ScenarioFolder folder("same-session");
  folder.Write("play.txt", kScript);
  ASSERT_EQ(RunInThisProcess(SessionArgs(folder, "in-a")), 0);
  ASSERT_EQ(RunInThisProcess(SessionArgs(folder, "in-b")), 0);
  ASSERT_EQ(folder.Run(SessionArgs(folder, "out-a")).status, 0);
  ASSERT_EQ(folder.Run(SessionArgs(folder, "out-b")).status, 0);

  const std::string first = folder.Read("in-a.vrec");
  EXPECT_GT(first.size(), 1000u);
  for (const char* other : {"in-b.vrec", "out-a.vrec", "out-b.vrec"})
    EXPECT_TRUE(folder.Read(other) == first) << other << " differs from in-a.vrec";
}

}  // namespace
}  // namespace velmo::scenario
