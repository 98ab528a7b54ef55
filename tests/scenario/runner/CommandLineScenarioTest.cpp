#include <gtest/gtest.h>

#include "scenario/harness/VelmoProcess.h"
#include "support/ProjectVersion.h"

namespace velmo::scenario {
namespace {

struct Case {
  std::vector<std::string> args;
  int status;
  std::string message;  // found in stderr
};

TEST(VelmoCommandLine, BadFlagsAndScriptsStopWithTheirStatusAndANamedReason) {
  ScenarioFolder folder("command-line");
  folder.Write("bad.txt", "wait 1\n\npress 0.5\n");
  const std::vector<Case> cases = {
      {{"--headless", "--speed", "2"}, 2, "velmo: unknown flag --speed (see --help)"},
      {{"--headless", "--frames", "ten"}, 2, "velmo: --frames: expected a whole number above 0, got \"ten\""},
      {{"--headless", "--script", "bad.txt", "--trace", "t.jsonl"}, 2,
       "velmo: script bad.txt:3: press: expected \"press X Y\""},
      {{"--headless", "--script", "missing.txt"}, 2, "velmo: script missing.txt: cannot be read"},
      {{"--headless", "--trace", "no/such/folder/t.jsonl", "--frames", "1"}, 2, "velmo: --trace no/such/folder/t.jsonl"},
      {{"--headless", "--runs", "0"}, 2, "velmo: --runs: expected a whole number above 0, got \"0\""},
  };
  for (const auto& c : cases) {
    VelmoResult r = folder.Run(c.args);
    EXPECT_EQ(r.status, c.status) << c.message << "\n" << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_FALSE(folder.Exists("t.jsonl")) << "a bad script stops before anything is written";
  EXPECT_FALSE(folder.Exists("data")) << "a refused run never opens the default settings store";
}

TEST(VelmoCommandLine, RunsHeadlessToItsLimitOrTheScriptsFailure) {
  ScenarioFolder folder("limits");
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--headless", "--frames", "90", "--seed", "3", "--summary"}, "frames: 90\ngame seconds: 1.500000\nseed: 3\n"},
      {{"--headless", "--seconds", "0.5", "--seed", "3", "--summary"}, "frames: 30\ngame seconds: 0.500000\n"},
  };
  for (const auto& [args, summary] : cases) {
    VelmoResult r = folder.Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind(summary, 0), 0u) << r.out;
  }
  EXPECT_TRUE(folder.Exists("data/velmo/prefs.db")) << "the default store lives under XDG_DATA_HOME";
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
  EXPECT_EQ(r.out, "velmo " + v.name + " (" + v.code + ")\n");
  EXPECT_FALSE(folder.Exists("data")) << "--version plays nothing";
}

}  // namespace
}  // namespace velmo::scenario
