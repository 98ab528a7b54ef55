/*
 * Registers the commands that hold a script back: wait for a span of game time, and wait-until for
 * a phase or a screen. Their steps answer false from Advance until they are satisfied, which keeps
 * ScriptPlayer on the same line from frame to frame. Both measure time with a GameTimer of their
 * own, and wait-until turns a timeout into a failure.
 */
#include <cstdio>
#include <string>

#include "platform/app/Engine.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/GameTimer.h"
#include "platform/runner/script/ScriptArgs.h"

namespace velmo::platform::runner {
namespace {

// In game seconds; used when wait-until has no second argument.
constexpr double kDefaultTimeout = 60;

class WaitStep : public ScriptStep {
 public:
  explicit WaitStep(double seconds) : seconds_(seconds) {}
  bool Advance(ScriptContext& context) override { return timer_.Reached(context.engine, seconds_); }

 private:
  double seconds_;
  GameTimer timer_;
};

// Waits on what the game reports through telemetry: the phase, or a screen being shown.
class WaitUntilStep : public ScriptStep {
 public:
  WaitUntilStep(bool isState, std::string value, double timeout)
      : isState_(isState), value_(std::move(value)), timeout_(timeout) {}

  bool Advance(ScriptContext& context) override {
    const Telemetry& telemetry = context.engine.telemetry();
    // Tested ahead of the timer, so a condition met in the very frame the time runs out still
    // counts as success, and one that already holds costs no frame.
    if (isState_ ? telemetry.phase() == value_ : telemetry.IsScreenShown(value_)) return true;
    if (!timer_.Reached(context.engine, timeout_)) return false;
    char seconds[32];
    // %g keeps the message short: 60 prints as "60" and 2.5 as "2.5", where std::to_string would
    // give "60.000000".
    std::snprintf(seconds, sizeof seconds, "%g", timeout_);
    // Says what held instead, so the message shows how far the game got.
    std::string now = isState_ ? "the state is \"" + telemetry.phase() + "\"" : value_ + " is not shown";
    throw ScriptFailure(std::string("not reached within ") + seconds + " s (" + now + ")");
  }

 private:
  bool isState_;
  std::string value_;
  double timeout_;
  GameTimer timer_;
};

std::unique_ptr<ScriptStep> ParseWaitUntil(const ScriptLine& line, const CommandRegistry& registry) {
  constexpr const char* kUsage = "wait-until KEY=VALUE [S]";
  ExpectArgs(line, 1, 2, kUsage);
  const std::string& condition = line.args[0];
  // The first '=' divides the word, so any further one belongs to the value: "screen=a=b" gives
  // the value "a=b".
  size_t eq = condition.find('=');
  if (eq == std::string::npos) throw ScriptSyntaxError("expected \"" + std::string(kUsage) + "\"");
  std::string key = condition.substr(0, eq), value = condition.substr(eq + 1);
  if (key != "state" && key != "screen")
    throw ScriptSyntaxError("unknown key \"" + key + "\" (expected state or screen)");
  if (value.empty()) throw ScriptSyntaxError("no value after " + key + "=");
  // Screen names are checked while parsing. Phase names are not, so a misspelt phase shows up as a
  // timeout.
  if (key == "screen") registry.CheckScreen(value);
  // A timeout of 0 is refused.
  double timeout = line.args.size() > 1 ? ReadSeconds(line, 1, false) : kDefaultTimeout;
  return std::make_unique<WaitUntilStep>(key == "state", value, timeout);
}

}  // namespace

void RegisterWaitCommands(CommandRegistry& registry) {
  registry.Register({"wait", "wait S", "let S seconds of game time pass", [](const ScriptLine& line) {
                       ExpectArgs(line, 1, 1, "wait S");
                       // Zero is allowed here, unlike for a timeout.
                       return std::unique_ptr<ScriptStep>(std::make_unique<WaitStep>(ReadSeconds(line, 0, true)));
                     }});
  registry.Register({"wait-until", "wait-until KEY=VALUE [S]",
                     "KEY: state (a phase name) or screen (shown); fails after S game seconds, default 60",
                     [&registry](const ScriptLine& line) { return ParseWaitUntil(line, registry); }});
}

}  // namespace velmo::platform::runner
