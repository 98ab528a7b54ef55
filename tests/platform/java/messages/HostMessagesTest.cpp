// Host-to-game messages: delivery between frames, and every bad message
// dropped with a log line while the game's state stays as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/java/HostMessageReceiver.h"
#include "platform/java/HostMessages.h"

namespace velmo::platform {
namespace {

// Each result of OnHostMessage stands for one delivery outcome: true for a handled message, false
// for a method the receiver does not have, and a throw for a handler that fails.
class Receiver : public ComponentOf<Receiver>, public HostMessageReceiver {
 public:
  // Set this before a frame delivers "Known": the handler dereferences it without a check. It
  // points into the Fixture, which owns the list.
  std::vector<std::string>* calls = nullptr;
  bool OnHostMessage(std::string_view method, std::string_view arg) override {
    if (method == "Throw") throw std::runtime_error("handler failed");
    if (method != "Known") return false;
    calls->push_back(std::string(arg));
    return true;
  }
};

// The engine is declared before messages because the initialiser of messages uses it, and the
// reference is to a service the engine owns.
struct Fixture {
  Engine engine;
  HostMessages& messages = engine.AddService(std::make_unique<HostMessages>(engine));
  std::vector<std::string> calls;
  std::vector<std::string> warnings;

  Fixture() {
    engine.log().SetConsoleLevel(LogLevel::Error);
    engine.log().AddSink([this](LogLevel level, std::string_view text) {
      // Only warnings and worse are kept, so tests can count lines exactly without being upset by
      // informational logging.
      if (level >= LogLevel::Warning) warnings.emplace_back(text);
    });
    engine.RegisterScene(0, [this](Scene& scene) {
      scene.CreateObject("CrossAndroidMgr").AddComponent<Receiver>().calls = &calls;
      // A real object with no receiver, so a lookup by name succeeds and delivery fails one step
      // later than for an unknown object.
      scene.CreateObject("Plain");
    });
    engine.LoadScene(0);
  }
};

TEST(HostMessages, DeliveredInArrivalOrderAtTheNextFrameOnly) {
  Fixture f;
  f.messages.Post("CrossAndroidMgr", "Known", "first");
  f.messages.Post("CrossAndroidMgr", "Known", "");
  // Post only queues. The handler has not run until RunFrame takes the queue.
  EXPECT_TRUE(f.calls.empty());
  f.engine.RunFrame();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"first", ""}));
  // A second frame with nothing new shows that the first one emptied the queue.
  f.engine.RunFrame();
  EXPECT_EQ(f.calls.size(), 2u);
  EXPECT_TRUE(f.warnings.empty());
}

// Frames with nothing waiting look at the inbox without its lock; what comes
// after them, messages or drops alone, is still taken at the next frame.
TEST(HostMessages, WhatArrivesAfterQuietFramesIsTakenAtTheNextFrame) {
  Fixture f;
  f.engine.RunFrame();
  f.engine.RunFrame();
  f.messages.Post("CrossAndroidMgr", "Known", "late");
  f.engine.RunFrame();
  EXPECT_EQ(f.calls, (std::vector<std::string>{"late"}));
  f.engine.RunFrame();
  // Counts three drops without queueing a message, so the frame has to notice the count by itself.
  // The call list stays at one entry and a single warning carries the number.
  f.messages.inbox()->CountDropped(3);
  f.engine.RunFrame();
  EXPECT_EQ(f.calls.size(), 1u);
  ASSERT_EQ(f.warnings.size(), 1u);
  EXPECT_NE(f.warnings[0].find("3 arrived"), std::string::npos) << f.warnings[0];
}

TEST(HostMessages, BadMessagesAreDroppedWithALineNamingTheFault) {
  const std::string longest(HostInbox::kMaxTextBytes, 'a');
  struct Case {
    const char* name;
    std::string object, method, arg;
    std::string logged;  // a part of the log line; empty when the message is delivered
  };
  // One byte past the limit is reported as 4097, so the limit itself, 4096, is still accepted. Of
  // the bad sequences, C3 opens a two-byte character that never ends, C0 AF spells "/" in two
  // bytes where one is required, and ED A0 80 encodes the surrogate U+D800.
  const std::vector<Case> cases = {
      {"argument at the limit", "CrossAndroidMgr", "Known", longest, ""},
      {"argument over the limit", "CrossAndroidMgr", "Known", longest + "a", "argument is 4097 bytes"},
      {"method over the limit", "CrossAndroidMgr", longest + "b", "", "method name is 4097 bytes"},
      {"truncated sequence", "CrossAndroidMgr", "Known", "ab\xC3", "argument is not valid UTF-8"},
      {"overlong slash", "CrossAndroidMgr", "Known", "\xC0\xAF", "argument is not valid UTF-8"},
      {"encoded surrogate", "CrossAndroidMgr", "Known", "\xED\xA0\x80", "argument is not valid UTF-8"},
      {"bad object name", "Cross\xFF", "Known", "", "object name is not valid UTF-8"},
      {"unknown object", "Nobody", "Known", "x", "no object named \"Nobody\""},
      {"object without receiver", "Plain", "Known", "x", "\"Plain\" takes no host messages"},
      {"unknown method", "CrossAndroidMgr", "Unknown", "x", "has no method \"Unknown\""},
      {"handler throws", "CrossAndroidMgr", "Throw", "x", "handler failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh fixture for each case keeps the warning count at exactly one, with nothing carried
    // over from the case before.
    Fixture f;
    f.messages.Post(c.object, c.method, c.arg);
    f.engine.RunFrame();
    if (c.logged.empty()) {
      EXPECT_EQ(f.calls.size(), 1u);
      EXPECT_TRUE(f.warnings.empty());
      continue;
    }
    EXPECT_TRUE(f.calls.empty());
    ASSERT_EQ(f.warnings.size(), 1u);
    EXPECT_NE(f.warnings[0].find(c.logged), std::string::npos) << f.warnings[0];
  }
}

TEST(HostMessages, AFloodIsCappedAndReportedOnce) {
  Fixture f;
  // Five more than the queue holds: the first kMaxPending are delivered and the rest appear only
  // as a number in one warning.
  for (size_t i = 0; i < HostInbox::kMaxPending + 5; ++i) f.messages.Post("CrossAndroidMgr", "Known", "x");
  f.engine.RunFrame();
  EXPECT_EQ(f.calls.size(), HostInbox::kMaxPending);
  ASSERT_EQ(f.warnings.size(), 1u);
  EXPECT_NE(f.warnings[0].find("5 arrived"), std::string::npos) << f.warnings[0];
}

TEST(HostMessages, AClosedInboxTakesNothing) {
  auto inbox = std::make_shared<HostInbox>();
  {
    Fixture f;
    // Shared ownership keeps the inbox alive after the fixture and its engine are gone, as a host
    // thread's copy would. A late Post must then find it closed and leave nothing pending.
    inbox = f.messages.inbox();
  }
  inbox->Post("CrossAndroidMgr", "Known", "late");
  EXPECT_EQ(inbox->pendingCount(), 0u);
}

}  // namespace
}  // namespace velmo::platform
