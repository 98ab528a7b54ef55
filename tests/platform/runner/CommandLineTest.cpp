/*
 * Feeds argument lists to ParseCommandLine and checks the options that come out, the reasons given
 * for refusals, and the help text. A good line returns a filled RunOptions; a bad one throws a
 * RunError with the usage status and a message to show the user. The help is compared with both
 * the flag table and the README page, so a new or reworded flag has to reach all of them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/runner/CommandLine.h"
#include "platform/runner/FlagTable.h"
#include "platform/runner/RunError.h"

namespace velmo::platform::runner {
namespace {

// Takes a vector so that calls can pass a braced list. The views point at string literals, which
// last for the whole program, so the caller has no text to keep alive.
RunOptions Parse(std::vector<std::string_view> args) { return ParseCommandLine(args); }

TEST(CommandLine, ReadsEveryAvailableFlagIntoTheOptions) {
  // --frames=600 uses the joined form and the others put the value in the next argument; both must
  // be read alike.
  RunOptions o = Parse({"--headless", "--seed", "42", "--date", "2026-02-28 23:59:30", "--frames=600", "--seconds",
                        "2.5", "--prefs", "/tmp/p.db", "--script", "s.txt", "--trace", "t.jsonl", "--summary"});
  EXPECT_TRUE(o.headless);
  // --fixed-dt is not on the line, so the fixed step has to follow from the other flags.
  EXPECT_TRUE(o.fixedStep());
  EXPECT_EQ(o.seed, 42u);
  ASSERT_TRUE(o.date);
  EXPECT_EQ(o.date->ToText(), "2026-02-28 23:59:30");
  EXPECT_EQ(o.frames, 600u);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.prefsPath, "/tmp/p.db");
  EXPECT_EQ(o.scriptPath, "s.txt");
  EXPECT_EQ(o.tracePath, "t.jsonl");
  EXPECT_TRUE(o.summary);
  EXPECT_FALSE(o.probeWindow);
}

TEST(CommandLine, DefaultsLeaveTheStepFreeAndTheSeedToBeDrawn) {
  RunOptions o = Parse({});
  EXPECT_FALSE(o.fixedStep());
  // Unset is not the same as 0, which is a seed the user may ask for.
  EXPECT_FALSE(o.seed);
  EXPECT_FALSE(o.frames);
  EXPECT_EQ(o.maxRunSeconds, 600);
  EXPECT_TRUE(Parse({"--fixed-dt"}).fixedStep());
}

struct BadLine {
  std::vector<std::string_view> args;
  // A part of the expected message: it is searched for, so other text may stand around it.
  std::string message;
};

TEST(CommandLine, RefusesBadFlagsWithUsageStatusAndANamedReason) {
  // Many cases sit at the edge of a rule. 12abc must not be read as 12, February 30 is well formed
  // but not a real date, and 8193 is the first size past the limit of 8192. The two class path
  // cases without the Java host cover it being left out and being set to desktop. In the path with
  // two entries the first one exists, so every entry has to be looked at, not just the first.
  const std::vector<BadLine> cases = {
      {{"--bogus"}, "unknown flag --bogus"},
      {{"headless"}, "unexpected argument \"headless\""},
      {{"--seed"}, "--seed needs a value: --seed N"},
      {{"--seed", "-1"}, "--seed: expected a whole number, 0 or more, got \"-1\""},
      {{"--seed", "12abc"}, "--seed: expected a whole number"},
      {{"--frames", "0"}, "--frames: expected a whole number above 0, got \"0\""},
      {{"--seconds", "inf"}, "--seconds: expected a number of seconds above 0"},
      {{"--seconds", "-2"}, "--seconds: expected a number of seconds above 0"},
      {{"--date", "2026-02-30 10:00:00"}, "--date: expected a real date and time"},
      {{"--date", "2026-01-01"}, "--date: expected a real date and time"},
      {{"--headless=yes"}, "--headless takes no value"},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"--prefs="}, "--prefs: expected a file path"},
      {{"--size", "540by960"}, "--size: expected WIDTHxHEIGHT"},
      {{"--size", "0x960"}, "--size: expected WIDTHxHEIGHT"},
      {{"--size", "100000x100000"}, "--size: expected WIDTHxHEIGHT in pixels, each from 1 to 8192"},
      {{"--size", "540x8193"}, "--size: expected WIDTHxHEIGHT in pixels, each from 1 to 8192"},
      {{"--headless", "--offscreen"}, "--offscreen and --headless contradict each other"},
      {{"--java-classpath", "."}, "--java-classpath is for the Java host: it needs --host java"},
      {{"--java-classpath", ".", "--host", "desktop"}, "--java-classpath is for the Java host: it needs --host java"},
      {{"--host", "java", "--java-classpath", "no/such/folder"},
       "--java-classpath: expected a class path whose folders and jars exist (\"no/such/folder\" does not)"},
      {{"--host", "java", "--java-classpath", ".:no/such.jar"}, "(\"no/such.jar\" does not)"},
      {{"--host", "android"}, "--host: expected desktop or java, got \"android\""},
      {{"--attribution", "paid"}, "--attribution: expected organic, non-organic or error"},
      {{"--video-seconds", "-1"}, "--video-seconds: expected a number of seconds, 0 or more"},
      {{"--runs", "2.5"}, "--runs: expected a whole number above 0"},
  };
  for (const auto& c : cases) {
    try {
      Parse(c.args);
      // Reached when nothing was thrown. It records the failure without leaving the loop, so the
      // remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.message;
    } catch (const RunError& e) {
      EXPECT_EQ(e.status(), kExitUsage);
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(CommandLine, HelpListsEveryFlagWithItsHelpLine) {
  std::string help = HelpText();
  for (const FlagSpec& flag : FlagTable()) {
    // The two leading spaces look for the flag in its indented listing, so a mention in the
    // running text of another flag's help does not count.
    EXPECT_NE(help.find("  " + std::string(flag.name)), std::string::npos) << flag.name;
    // The help line must appear in one piece, so HelpText cannot wrap it.
    EXPECT_NE(help.find(std::string(flag.help)), std::string::npos) << flag.name;
  }
  EXPECT_TRUE(Parse({"--help", "--offscreen"}).help) << "--help answers even beside other flags";
}

TEST(CommandLine, TheRunnerPageShowsTheCurrentHelpText) {
  std::ifstream page("README.md");
  // The path is relative, so the working directory matters. Stopping here keeps an unopened file
  // from being reported as an outdated page.
  ASSERT_TRUE(page) << "run from the source folder";
  std::stringstream text;
  text << page.rdbuf();
  // The whole help text must stand in the page as one block, spaces and line breaks included, so
  // any change to a flag's help means pasting it in again.
  EXPECT_NE(text.str().find(HelpText()), std::string::npos) << "README.md is out of date with --help";
}

}  // namespace
}  // namespace velmo::platform::runner
