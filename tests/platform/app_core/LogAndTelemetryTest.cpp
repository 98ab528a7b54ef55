/*
 * Checks which log lines reach a sink, which telemetry calls make a record, and how text is quoted
 * for JSON. The telemetry fixture registers a listener that turns each record into one "kind
 * members" string, so a test can drive the object and then compare the whole list in order. The
 * quoting tests need no object and call the static Quote on tables of input and expected output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Telemetry.h"
#include "platform/log/Log.h"

namespace velmo::platform {
namespace {

TEST(LogTest, EverySinkGetsEveryLineAndErrorsAreCounted) {
  Log log;
  // The console level does not filter sinks: the debug, info and warning lines below still reach
  // the sink although the console is set to Error.
  log.SetConsoleLevel(LogLevel::Error);
  std::vector<std::string> lines;
  log.AddSink([&](LogLevel level, std::string_view text) { lines.push_back(std::string(ToString(level)) + ":" + std::string(text)); });
  log.Debug("d");
  log.Info("i");
  log.Warning("w");
  log.Error("e1");
  log.Error("e2");
  EXPECT_EQ(lines, (std::vector<std::string>{"debug:d", "info:i", "warning:w", "error:e1", "error:e2"}));
  EXPECT_EQ(log.errorCount(), 2u);
}

class TelemetryTest : public ::testing::Test {
 protected:
  TelemetryTest() {
    telemetry.AddListener([this](std::string_view kind, std::string_view members) {
      records.push_back(std::string(kind) + " " + std::string(members));
    });
  }
  Telemetry telemetry;
  std::vector<std::string> records;
};

TEST_F(TelemetryTest, PhaseAndScreensAreRecordedOnRealChangesOnly) {
  telemetry.SetPhase("Menu");
  telemetry.SetPhase("Menu");
  telemetry.SetScreenShown("GameStartMenu", true);
  telemetry.SetScreenShown("GameStartMenu", true);
  // Hiding a screen that was never shown is no change, so PauseMenu leaves no record.
  telemetry.SetScreenShown("PauseMenu", false);
  telemetry.SetScreenShown("GameStartMenu", false);
  EXPECT_EQ(records, (std::vector<std::string>{"state \"state\":\"Menu\"", "screen \"name\":\"GameStartMenu\",\"shown\":true",
                                               "screen \"name\":\"GameStartMenu\",\"shown\":false"}));
  EXPECT_EQ(telemetry.phase(), "Menu");
  EXPECT_FALSE(telemetry.IsScreenShown("GameStartMenu"));
}

TEST(TelemetryQuoteTest, EscapesWhatJsonRequires) {
  struct Case {
    std::string in, out;
  };
  // The nul case passes its length, 9, because a string built from the bare literal would stop at
  // the first zero byte. Bytes of a valid UTF-8 character pass through unescaped.
  for (const Case& c : {Case{"plain", "\"plain\""}, Case{"a\"b\\c", "\"a\\\"b\\\\c\""},
                        Case{"line\nnext\ttab\r", "\"line\\nnext\\ttab\\r\""},
                        Case{std::string("nul\0bell\x07", 9), "\"nul\\u0000bell\\u0007\""},
                        Case{"caf\xc3\xa9", "\"caf\xc3\xa9\""}})
    EXPECT_EQ(Telemetry::Quote(c.in), c.out) << c.in;
}

TEST(TelemetryQuoteTest, EachByteOfABadUtf8SequenceBecomesAReplacementCharacter) {
  struct Case {
    const char* what;
    std::string in, out;
  };
  // One replacement is written per bad byte, not per sequence: the encoded surrogate ED A0 80
  // gives three. In "lead before ASCII" just the lead byte is replaced and the '(' after it
  // survives.
  for (const Case& c : {Case{"stray byte", "a\xff" "z", "\"a\\ufffdz\""},
                        Case{"cut short at the end", "caf\xc3", "\"caf\\ufffd\""},
                        Case{"lead before ASCII", "\xe2(", "\"\\ufffd(\""},
                        Case{"overlong slash", "\xc0\xaf", "\"\\ufffd\\ufffd\""},
                        Case{"encoded surrogate", "\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},
                        Case{"four-byte character kept", "\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\""}})
    EXPECT_EQ(Telemetry::Quote(c.in), c.out) << c.what;
}

}  // namespace
}  // namespace velmo::platform
