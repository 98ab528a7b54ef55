// The script command `host METHOD [ARG]`: what lines it takes, and the
// message it hands to the bridge object at the next frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/java/HostMessageReceiver.h"
#include "platform/java/HostMessages.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/runner/script/CommandRegistry.h"
#include "setup/HostSetup.h"

namespace velmo::host {
namespace {

using namespace platform;
using namespace platform::runner;

// Drives the script command without a script file: parsing a ready-split line gives a step,
// advancing the step queues a message, and the next frame delivers it to this receiver. The
// receiver takes the bridge's place, so it has to sit on an object named "CrossAndroidMgr". It
// writes into a list owned by the test, and `seen` must be set before a message arrives.
class Receiver : public ComponentOf<Receiver>, public HostMessageReceiver {
 public:
  std::vector<std::string>* seen = nullptr;
  bool OnHostMessage(std::string_view method, std::string_view arg) override {
    seen->push_back(std::string(method) + "(" + std::string(arg) + ")");
    return true;
  }
};

std::unique_ptr<ScriptStep> Parse(const CommandRegistry& commands, std::vector<std::string> args) {
  // `args` holds what follows the command name, so an empty list stands for a bare "host" line.
  ScriptLine line{1, "host", std::move(args)};
  return commands.Find("host")->parse(line);
}

TEST(HostCommand, TakesAMethodAndAnOptionalArgument) {
  CommandRegistry commands;
  RegisterHostCommand(commands);
  EXPECT_THROW(Parse(commands, {}), ScriptSyntaxError);
  EXPECT_THROW(Parse(commands, {"OnAppsFlyerReturnStatus", "1", "2"}), ScriptSyntaxError);

  Engine engine;
  engine.AddService(std::make_unique<HostMessages>(engine));
  std::vector<std::string> seen;
  engine.RegisterScene(0, [&](Scene& s) { s.CreateObject("CrossAndroidMgr").AddComponent<Receiver>().seen = &seen; });
  engine.LoadScene(0);
  HeadlessBackend backend;
  ScriptContext context{engine, backend};
  EXPECT_TRUE(Parse(commands, {"OnAppsFlyerReturnStatus", "1"})->Advance(context));
  EXPECT_TRUE(Parse(commands, {"WatchRewardVideoComplete"})->Advance(context));
  // Both steps have finished, yet nothing is delivered until a frame runs.
  EXPECT_TRUE(seen.empty());
  engine.RunFrame();
  // An omitted argument arrives as an empty text, hence the empty brackets.
  EXPECT_EQ(seen, (std::vector<std::string>{"OnAppsFlyerReturnStatus(1)", "WatchRewardVideoComplete()"}));
}

TEST(HostCommand, FailsTheRunWhenThereIsNoHost) {
  CommandRegistry commands;
  RegisterHostCommand(commands);
  Engine engine;
  HeadlessBackend backend;
  ScriptContext context{engine, backend};
  // The line itself parses; the missing HostMessages service is noticed when the step runs.
  EXPECT_THROW(Parse(commands, {"WatchRewardVideoComplete"})->Advance(context), ScriptFailure);
}

}  // namespace
}  // namespace velmo::host
