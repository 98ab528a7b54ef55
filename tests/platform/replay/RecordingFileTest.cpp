/*
 * Checks that a recording reads back as it was written, that damaged bytes are refused with the
 * cause named, and that the differences between two checkpoints are spelled out by field. Sample
 * makes one consistent recording for both file tests: the round trip compares it through
 * ExpectSame, and the damage cases alter its encoded bytes or encode a changed copy. Positions for
 * the damage come from the length of the magic and of the encoded header, so they follow changes
 * to Sample but depend on the order in which the format lays things out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/replay/RecordingFile.h"
#include "platform/replay/StateDigest.h"

namespace velmo::platform::replay {
namespace {

using Op = HostCallRecord::Op;
using Outcome = HostCallRecord::Outcome;

// One of every kind of record, with texts and numbers that need care: an
// empty text, a negative int, a float that is not a short decimal.
Recording Sample() {
  Recording r;
  r.header.build = {"1.2.0", "0123456789abcdef"};
  // Needs more than 32 bits: cut to 32 it would read back as 0.
  r.header.seed = 1ull << 40;
  r.header.date = "2026-03-01 09:30:00";
  r.header.fixedStep = false;
  r.header.maxRunSeconds = 42.5;
  r.header.storedValues = {{"BallCount", int32_t{-3}}, {"Sensitivity", 0.1f}, {"Skin", std::string("")}};
  // Frames do not go down within the list, but several events may share one, as the two moves in
  // frame 3 do. The second move changes both coordinates and the Up neither, so each way of moving
  // is covered.
  r.pointer = {{2, Input::Kind::Down, {540.25f, 1350}},
               {3, Input::Kind::Move, {600.1f, 1350}},  // same height: stored as a move along x
               {3, Input::Kind::Move, {610, 1200}},
               {4, Input::Kind::Up, {610, 1200}},
               {4, Input::Kind::Back, {}}};
  r.pauses = {{4, true, true}, {4, false, false}};
  // The second message was rejected: its object name is empty and the last text says why. The
  // closing 2 is overflowDropped, which belongs to the whole group and not to one message.
  r.hostMessages = {{1, {{"CrossAndroidMgr", "OnAppsFlyerReturnStatus", "0", ""}, {"", "", "", "the object name is empty"}}, 2}};
  // The four calls use different operations and outcomes, on and off the UI thread. The last text
  // is the returned string for Text and the reason for Failed, and stays empty for the other two.
  r.hostCalls = {{0, false, Op::FindClass, "sdks.SdkActivity", Outcome::Found, ""},
                 {1, true, Op::String, "getVersionInfo", Outcome::Text, "1.2.0_1"},
                 {2, false, Op::Boolean, "canShowBannerAd", Outcome::Failed, "no such method"},
                 {3, true, Op::Void, "LogEvent", Outcome::Done, ""}};
  r.overlays = {{2, true}, {4, false}};
  r.sliders = {{3, "GameSettingMenu/sliderSensitivity", 0.35f}};
  // One time for each frame played: the length must equal frames below, or the recording is
  // refused on reading.
  r.frameMicros = {16667, 16001, 33334, 1};
  r.checkpoints = {{4, {{"time", "0.066668"}, {"phase", "Playing"}}}};
  r.frames = 4;
  return r;
}

// Compares field by field so that a failure points to the value that differs. The sizes are
// checked with ASSERT_EQ before the loops, because a shorter b would be indexed past its end; a
// failed ASSERT leaves this function, not the test that called it.
void ExpectSame(const Recording& a, const Recording& b) {
  EXPECT_EQ(a.header.build, b.header.build);
  EXPECT_EQ(a.header.seed, b.header.seed);
  EXPECT_EQ(a.header.date, b.header.date);
  EXPECT_EQ(a.header.fixedStep, b.header.fixedStep);
  EXPECT_EQ(a.header.maxRunSeconds, b.header.maxRunSeconds);
  EXPECT_EQ(a.header.storedValues, b.header.storedValues);
  ASSERT_EQ(a.pointer.size(), b.pointer.size());
  for (size_t i = 0; i < a.pointer.size(); ++i) {
    EXPECT_EQ(a.pointer[i].frame, b.pointer[i].frame) << i;
    EXPECT_EQ(a.pointer[i].kind, b.pointer[i].kind) << i;
    // Back is a key press without a place on the screen, so its position carries nothing to
    // compare.
    if (a.pointer[i].kind != Input::Kind::Back) {
      EXPECT_EQ(a.pointer[i].position.x, b.pointer[i].position.x) << i;
      EXPECT_EQ(a.pointer[i].position.y, b.pointer[i].position.y) << i;
    }
  }
  ASSERT_EQ(a.pauses.size(), b.pauses.size());
  for (size_t i = 0; i < a.pauses.size(); ++i) {
    EXPECT_EQ(a.pauses[i].frame, b.pauses[i].frame);
    EXPECT_EQ(a.pauses[i].paused, b.pauses[i].paused);
    EXPECT_EQ(a.pauses[i].inFrame, b.pauses[i].inFrame);
  }
  ASSERT_EQ(a.hostMessages.size(), b.hostMessages.size());
  for (size_t i = 0; i < a.hostMessages.size(); ++i) {
    EXPECT_EQ(a.hostMessages[i].overflowDropped, b.hostMessages[i].overflowDropped);
    ASSERT_EQ(a.hostMessages[i].messages.size(), b.hostMessages[i].messages.size());
    for (size_t j = 0; j < a.hostMessages[i].messages.size(); ++j) {
      const HostMessage &x = a.hostMessages[i].messages[j], &y = b.hostMessages[i].messages[j];
      EXPECT_EQ(std::tie(x.object, x.method, x.arg, x.rejection), std::tie(y.object, y.method, y.arg, y.rejection));
    }
  }
  ASSERT_EQ(a.hostCalls.size(), b.hostCalls.size());
  for (size_t i = 0; i < a.hostCalls.size(); ++i) {
    const HostCallRecord &x = a.hostCalls[i], &y = b.hostCalls[i];
    EXPECT_EQ(std::tie(x.frame, x.onUiThread, x.op, x.name, x.outcome, x.text),
              std::tie(y.frame, y.onUiThread, y.op, y.name, y.outcome, y.text))
        << i;
  }
  ASSERT_EQ(a.overlays.size(), b.overlays.size());
  ASSERT_EQ(a.sliders.size(), b.sliders.size());
  for (size_t i = 0; i < a.sliders.size(); ++i) {
    EXPECT_EQ(a.sliders[i].frame, b.sliders[i].frame);
    EXPECT_EQ(a.sliders[i].control, b.sliders[i].control);
    EXPECT_EQ(a.sliders[i].value, b.sliders[i].value);
  }
  EXPECT_EQ(a.frameMicros, b.frameMicros);
  ASSERT_EQ(a.checkpoints.size(), b.checkpoints.size());
  // Sample has a single checkpoint, so the first is the whole list. More checkpoints there would
  // need a loop here.
  EXPECT_EQ(a.checkpoints[0].fields, b.checkpoints[0].fields);
  EXPECT_EQ(a.frames, b.frames);
}

TEST(RecordingFile, EveryKindOfRecordReadsBackExactly) {
  const Recording original = Sample();
  ExpectSame(original, ReadRecording(EncodeRecording(original)));
}

// Each damage is refused with a message that says what is wrong.
TEST(RecordingFile, ADamagedTruncatedOrEditedFileIsRefusedSayingWhy) {
  const std::string good = EncodeRecording(Sample());
  // The file starts with these same header bytes, so their length is the offset of the first
  // record's kind byte. The cases below cut or overwrite from there.
  const size_t headerEnd = RecordingEncoder::Header(Sample().header).size();
  struct Case {
    const char* name;
    // Gets its own copy of the good file and returns the damaged one. Cases that build their bytes
    // afresh ignore the argument.
    std::function<std::string(std::string)> damage;
    const char* says;
  };
  // The byte after the magic is the format version, and a changed one must be reported as such,
  // not as a failed checksum. Flipping one bit further into the header is what the checksum has to
  // catch. A cut right after the header leaves that part whole, so the missing end record is the
  // complaint, while three bytes more end inside a record. 0x42 in place of the first kind byte is
  // 66 in the message.
  const std::vector<Case> cases = {
      {"not a recording", [](std::string) { return std::string("{\"frame\":0}\n"); }, "not a velmo recording"},
      {"empty", [](std::string) { return std::string(); }, "not a velmo recording"},
      {"a later format", [](std::string f) { f[kRecordingMagic.size()] = 2; return f; }, "format version 2"},
      {"header edited", [](std::string f) { f[kRecordingMagic.size() + 3] ^= 0x01; return f; }, "checksum does not match"},
      {"cut in the header", [](std::string f) { return f.substr(0, 20); }, "truncated"},
      {"cut after the header", [&](std::string f) { return f.substr(0, headerEnd); }, "without its end record"},
      {"cut in a record", [&](std::string f) { return f.substr(0, headerEnd + 3); }, "truncated"},
      {"cut in the end record", [](std::string f) { return f.substr(0, f.size() - 3); }, "truncated"},
      {"more after the end", [](std::string f) { return f + "x"; }, "more after the end record"},
      {"unknown record", [&](std::string f) { f[headerEnd] = 0x42; return f; }, "unknown record kind 66"},
      {"a record taken out",
       [](std::string) {
         // Encoding the shortened recording gives a consistent file whose end record counts one
         // record less. Adding 1 to the last byte restores the old count, so the count and the
         // records disagree. This relies on the count ending in that byte and on the extra one not
         // wrapping it.
         Recording r = Sample();
         r.overlays.pop_back();
         std::string f = EncodeRecording(r);
         // The end record still counting the record that was there.
         f[f.size() - 1] = static_cast<char>(f[f.size() - 1] + 1);
         return f;
       },
       "records were added or taken out"},
      {"frame times missing",
       [](std::string) {
         // Three times are left while frames still says 4, and the message must give both numbers.
         Recording r = Sample();
         r.frameMicros.pop_back();
         return EncodeRecording(r);
       },
       "the times of 3 frames are given, for 4 frames played"},
  };
  for (const Case& c : cases) {
    try {
      // An exception of another type is not caught here: it fails the test and leaves the later
      // cases unrun.
      ReadRecording(c.damage(good));
      ADD_FAILURE() << c.name << ": read without complaint";
    } catch (const RecordingError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(StateDigest, DifferencesNameEachFieldWithBothValues) {
  const Checkpoint recorded{60, {{"phase", "Playing"}, {"ball.position", "1 2 3"}, {"gems", "4"}}};
  EXPECT_EQ(Differences(recorded, recorded), "");
  const Checkpoint replayed{60, {{"phase", "Playing"}, {"ball.position", "1 2 3.5"}, {"gems", "5"}}};
  // Equal fields such as phase are left out, and the rest follow in recorded order, joined by
  // semicolons. The position is compared as one text, so it is shown whole although just its last
  // number differs.
  EXPECT_EQ(Differences(recorded, replayed), "ball.position: recorded 1 2 3, replayed 1 2 3.5; gems: recorded 4, replayed 5");
  const Checkpoint fewer{60, {{"phase", "Playing"}}};
  // A field missing from the replay gets its own wording, so it cannot be mistaken for one with an
  // empty value.
  EXPECT_EQ(Differences(recorded, fewer), "ball.position: not in the replayed state; gems: not in the replayed state");
}

}  // namespace
}  // namespace velmo::platform::replay
