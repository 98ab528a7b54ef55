/*
 * Checks the trace, a file with one JSON object per line, and the summary text of a run. The
 * format functions are tested alone first. Then TraceWriter and RunSummary listen to a live
 * Engine, and the test changes telemetry, prefs and the log as a game would. The writer stamps
 * each line with the current frame and time and holds lines back until the frame ends or Flush is
 * called.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/app/Engine.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runner/RunError.h"
#include "platform/runner/trace/RunSummary.h"
#include "platform/runner/trace/TraceFormat.h"
#include "platform/runner/trace/TraceWriter.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"

namespace velmo::platform::runner {
namespace {

namespace fs = std::filesystem;

TEST(TraceFormat, StoredValuesKeepTheirTypeInJson) {
  // Whole floats keep ".0", so a reader can tell 1.0 from the integer 1. NaN and infinity have no
  // form in JSON and become null.
  const std::vector<std::pair<PrefsValue, std::string>> cases = {
      {int32_t{14}, "14"},
      {int32_t{-2147483647 - 1}, "-2147483648"},
      {0.5f, "0.5"},
      {1.0f, "1.0"},
      {-3.0f, "-3.0"},
      {1e-7f, "1e-07"},
      {std::numeric_limits<float>::quiet_NaN(), "null"},
      {std::numeric_limits<float>::infinity(), "null"},
      {std::string("say \"hi\"\n\\"), "\"say \\\"hi\\\"\\n\\\\\""},
      {std::string(""), "\"\""},
  };
  for (const auto& [value, json] : cases) EXPECT_EQ(PrefsValueJson(value), json);
}

TEST(TraceFormat, ALineStartsWithFrameTimeAndKind) {
  // The last argument is ready-made JSON put in as it is, and 61/60 is printed as 1.016667. When
  // it is empty, as below, no comma may be left after the kind.
  EXPECT_EQ(TraceLine(61, 61.0 / 60.0, "state", "\"state\":\"Playing\""),
            "{\"frame\":61,\"t\":1.016667,\"kind\":\"state\",\"state\":\"Playing\"}\n");
  EXPECT_EQ(TraceLine(0, 0, "vibrate", ""), "{\"frame\":0,\"t\":0.000000,\"kind\":\"vibrate\"}\n");
  EXPECT_EQ(FormatSeconds(600.0000004), "600.000000");
}

class TraceFile : public ::testing::Test {
 protected:
  // Reads the file from disk while the writer may still have it open, so it shows only what has
  // been written out so far.
  static std::string Read(const fs::path& p) { return velmo::test::ReadFileBytes(p.string()); }
  velmo::test::TempDir tmp;
  fs::path dir = tmp.path();
};

TEST_F(TraceFile, RecordsTelemetryStoredValuesAndWarningsAsTheyHappen) {
  const fs::path path = dir / "t.jsonl";
  {
    // Declared before the engine and so destroyed after it: the engine never outlives the writer
    // that listens to it.
    TraceWriter trace(path.string());
    Engine engine;
    PrefsStore& prefs = engine.AddService(std::make_unique<PrefsStore>((dir / "p.db").string(), engine.log()));
    trace.Listen(engine, &prefs);
    engine.log().SetConsoleLevel(LogLevel::Error);
    // No frame has run yet, so this is recorded as frame 0 at time 0.
    engine.telemetry().SetPhase("Menu");
    engine.RunFrame();
    engine.telemetry().SetScreenShown("GameStartMenu", true);
    // Showing a screen that is already shown is no change; the file must hold one line for the two
    // calls.
    engine.telemetry().SetScreenShown("GameStartMenu", true);
    prefs.SetInt("BallCount", 14);
    prefs.SetFloat("Sensitivity", 0.75f);
    prefs.SetString("SkinName", "red");
    engine.RunFrame();
    engine.log().Info("not traced");
    // Recorded after the second frame, so stamped frame 2 and not yet in the file at the first
    // read; Flush brings it out without another frame.
    engine.log().Warning("low \"gems\"");
    engine.telemetry().Record("vibrate", "");
    EXPECT_EQ(Read(path),
              "{\"frame\":0,\"t\":0.000000,\"kind\":\"state\",\"state\":\"Menu\"}\n"
              "{\"frame\":1,\"t\":0.016667,\"kind\":\"screen\",\"name\":\"GameStartMenu\",\"shown\":true}\n"
              "{\"frame\":1,\"t\":0.016667,\"kind\":\"prefs\",\"key\":\"BallCount\",\"value\":14}\n"
              "{\"frame\":1,\"t\":0.016667,\"kind\":\"prefs\",\"key\":\"Sensitivity\",\"value\":0.75}\n"
              "{\"frame\":1,\"t\":0.016667,\"kind\":\"prefs\",\"key\":\"SkinName\",\"value\":\"red\"}\n")
        << "lines reach the file at the end of each frame";
    trace.Flush();
    std::string all = Read(path);
    EXPECT_NE(all.find("{\"frame\":2,\"t\":0.033333,\"kind\":\"log\",\"level\":\"warning\",\"text\":\"low \\\"gems\\\"\"}\n"
                       "{\"frame\":2,\"t\":0.033333,\"kind\":\"vibrate\"}\n"),
              std::string::npos)
        << all;
  }
}

TEST_F(TraceFile, AFileThatCannotBeWrittenIsAUsageError) {
  try {
    // The folder does not exist, so opening fails in the constructor, before any frame could run.
    TraceWriter trace((dir / "missing" / "t.jsonl").string());
    FAIL();
  } catch (const RunError& e) {
    EXPECT_EQ(e.status(), kExitUsage);
    EXPECT_NE(std::string(e.what()).find("--trace"), std::string::npos);
  }
}

TEST(RunSummary, CountsFramesPhasesInFirstSeenOrderAndRuns) {
  Engine engine;
  RunSummary summary;
  engine.telemetry().SetPhase("Menu");
  // Listening starts after the phase was set, yet Menu must come first in the list: the summary
  // also takes in the phase it finds. Menu and Playing return later and are not listed twice.
  summary.Listen(engine);
  for (const char* phase : {"Playing", "Falling", "GameOver", "Menu", "Playing"}) engine.telemetry().SetPhase(phase);
  engine.telemetry().Record("run", "\"distance\":412,\"gems\":9");
  EXPECT_EQ(summary.Text(120, 2.0, 7),
            "frames: 120\ngame seconds: 2.000000\nseed: 7\nphases seen: Menu, Playing, Falling, GameOver\n"
            "run ends: 1\n  end 1: \"distance\":412,\"gems\":9\n");
}

}  // namespace
}  // namespace velmo::platform::runner
