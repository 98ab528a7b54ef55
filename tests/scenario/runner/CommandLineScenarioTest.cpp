/*
 * Runs the velmo program as a player or script writer would and checks its exit status, its output
 * and the files it leaves behind. Each test works in its own ScenarioFolder, where it writes the
 * scripts or store first and then passes their relative names as flags. The expected statuses fall
 * into three groups: 2 for flags and scripts refused up front, 1 for a script command that fails
 * while playing, and 0 for a normal end. Several runs may share one folder, so a check that a file
 * is absent covers all the runs before it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "scenario/harness/VelmoProcess.h"
#include "scenario/menus/TraceLines.h"
#include "support/ProjectVersion.h"

namespace velmo::scenario {
namespace {

// One refused command line; the rows below fill the fields in this order.
struct Case {
  std::vector<std::string> args;
  int status;
  std::string message;  // found in stderr
};

TEST(VelmoCommandLine, BadFlagsAndScriptsStopWithTheirStatusAndANamedReason) {
  ScenarioFolder folder("command-line");
  // The blank second line is there to be counted: the faulty press must be reported at bad.txt:3,
  // not at 2.
  folder.Write("bad.txt", "wait 1\n\npress 0.5\n");
  folder.Write("unknown-screen.txt", "wait 1\nwait-until screen=GameOvrMenu\n");
  folder.Write("unknown-control.txt", "tap GameStartMenu/btnPlya\n");
  const std::vector<Case> cases = {
      {{"--headless", "--speed", "2"}, 2, "velmo: unknown flag --speed (see --help)"},
      {{"--headless", "--frames", "ten"}, 2, "velmo: --frames: expected a whole number above 0, got \"ten\""},
      {{"--headless", "--script", "bad.txt", "--trace", "t.jsonl"}, 2,
       "velmo: script bad.txt:3: press: expected \"press X Y\""},
      {{"--headless", "--script", "missing.txt"}, 2, "velmo: script missing.txt: cannot be read"},
      {{"--headless", "--script", "unknown-screen.txt"}, 2,
       "velmo: script unknown-screen.txt:2: wait-until: no screen is named \"GameOvrMenu\""},
      {{"--headless", "--script", "unknown-control.txt"}, 2,
       "velmo: script unknown-control.txt:1: tap: no control is named \"GameStartMenu/btnPlya\""},
      {{"--headless", "--trace", "no/such/folder/t.jsonl", "--frames", "1"}, 2, "velmo: --trace no/such/folder/t.jsonl"},
      {{"--headless", "--runs", "0"}, 2, "velmo: --runs: expected a whole number above 0, got \"0\""},
      {{"--headless", "--script", "scripts"}, 2, "velmo: script scripts: is a folder, not a file"},
      {{"--headless", "--offscreen", "--frames", "1"}, 2, "velmo: --offscreen and --headless contradict each other"},
      {{"--size", "100000x100000", "--frames", "1"}, 2, "velmo: --size: expected WIDTHxHEIGHT in pixels"},
  };
  // Must exist before the loop, so that the row giving "scripts" as its script meets a folder and
  // not a missing path.
  std::filesystem::create_directory(folder.Path("scripts"));
  for (const auto& c : cases) {
    VelmoResult r = folder.Run(c.args);
    // EXPECT lets the remaining rows run after one fails, and the message tells which row it was.
    EXPECT_EQ(r.status, c.status) << c.message << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(folder.Exists("t.jsonl")) << "a bad script stops before anything is written";
  EXPECT_FALSE(folder.Exists("data")) << "a refused run never opens the default settings store";
}

TEST(VelmoCommandLine, RunsHeadlessToItsLimitOrTheScriptsFailure) {
  ScenarioFolder folder("limits");
  // Headless frames last 1/60 s: 90 frames make 1.5 game seconds, and a limit of 0.5 s ends after
  // 30 frames.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--headless", "--frames", "90", "--seed", "3", "--summary"}, "frames: 90\ngame seconds: 1.500000\nseed: 3\n"},
      {{"--headless", "--seconds", "0.5", "--seed", "3", "--summary"}, "frames: 30\ngame seconds: 0.500000\n"},
  };
  for (const auto& [args, summary] : cases) {
    VelmoResult r = folder.Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The second row can thus leave out the seed line.
    EXPECT_EQ(r.out.rfind(summary, 0), 0u) << r.out;
  }
  EXPECT_TRUE(folder.Exists("data/velmo/prefs.db")) << "the default store lives under XDG_DATA_HOME";
  // A tenth of a second is about six frames, and with no input before it the script has nothing
  // that would bring on GameOver.
  folder.Write("timeout.txt", "wait-until state=GameOver 0.1\n");
  VelmoResult failed = folder.Run({"--headless", "--script", "timeout.txt"});
  EXPECT_EQ(failed.status, 1) << "a command that cannot be done fails the run";
  EXPECT_NE(failed.err.find("script timeout.txt:1: wait-until state=GameOver 0.1: not reached within 0.1 s"),
            std::string::npos)
      << failed.err;
  VelmoResult help = folder.Run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("--max-run-seconds S"), std::string::npos);
}

TEST(VelmoCommandLine, VersionPrintsTheProjectsVersionNameAndCode) {
  ScenarioFolder folder("version");
  VelmoResult r = folder.Run({"--version"});
  EXPECT_EQ(r.status, 0) << r.err;
  const test::ProjectVersion v = test::DeclaredVersion();
  // Compared whole, so any extra line on stdout fails the test.
  EXPECT_EQ(r.out, "velmo " + v.name + " (" + v.code + ")\n");
  EXPECT_FALSE(folder.Exists("data")) << "--version plays nothing";
}

// What a script writer reads to know the names: one KIND NAME a line, and nothing run.
TEST(VelmoCommandLine, ListNamesPrintsEveryKindOfNameAndRunsNothing) {
  ScenarioFolder folder("names");
  const VelmoResult r = folder.Run({"--list-names"});
  EXPECT_EQ(r.status, 0) << r.err;
  // The line end in each string makes the name match to its last character, so a longer name that
  // merely starts the same does not pass.
  for (const char* line : {"screen GameStartMenu\n", "screen AdOverlay\n", "control GameStartMenu/btnPlay\n",
                           "control RateUsMenu/btnStarts[4]\n", "tag Dinamond\n", "tag ColliderFollow\n",
                           "layer 8 ColliderFollow\n", "canvas 1080x1920\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line << r.out;
  EXPECT_FALSE(folder.Exists("data")) << "listing the names opens no settings store";
}

// A broken store is set aside as the run opens it: the trace says so too.
TEST(VelmoCommandLine, TheSettingsStoresOwnErrorsReachTheTrace) {
  ScenarioFolder folder("broken-store");
  folder.Write("prefs.db", "this was never a settings file");
  const VelmoResult r = folder.Run({"--headless", "--frames", "2", "--prefs", "prefs.db", "--trace", "t.jsonl"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("prefs: cannot read settings file"), std::string::npos) << r.err;
  const auto logs = Lines(folder.Read("t.jsonl"), "log", "prefs: cannot read settings file");
  // Exactly one record: a repeated report fails here, and stopping on none keeps logs[0] valid.
  ASSERT_EQ(logs.size(), 1u) << folder.Read("t.jsonl");
  EXPECT_NE(logs[0].text.find("\"level\":\"error\""), std::string::npos) << logs[0].text;
}

// A tap is a press of its own: while the bot's finger is down it fails rather
// than pass for done, and once the bot is off the pointer is free at once.
TEST(VelmoCommandLine, ATapWhileThePointerIsHeldFailsTheRun) {
  ScenarioFolder folder("tap-held");
  // The first and third scripts differ in "autoplay off" before the tap, which alone turns failure
  // into success. The closing wait for state=Pause shows that the tap really reached the button. A
  // null error means there is no message to look for.
  const struct {
    const char* script;
    int status;
    const char* error;
  } cases[] = {
      {"autoplay on\nwait-until state=Playing 10\nwait 2\ntap btnPause\n", 1,
       "tap btnPause: the pointer is held down (by the bot, or a press not yet released)"},
      {"press 0.5 0.7\ntap btnPlay\n", 1, "tap btnPlay: the pointer is held down"},
      {"autoplay on\nwait-until state=Playing 10\nwait 2\nautoplay off\ntap btnPause\n"
       "wait-until state=Pause 1\n",
       0, nullptr},
  };
  for (const auto& c : cases) {
    folder.Write("s.txt", c.script);
    // The three runs share prefs.db, so each later one starts from the store the earlier ones
    // left.
    const VelmoResult r = folder.Run({"--headless", "--seed", "2", "--prefs", "prefs.db", "--script", "s.txt"});
    EXPECT_EQ(r.status, c.status) << c.script << r.err;
    if (c.error) {
      EXPECT_NE(r.err.find(c.error), std::string::npos) << r.err;
    }
  }
}

}  // namespace
}  // namespace velmo::scenario
