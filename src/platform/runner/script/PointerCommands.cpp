/*
 * Turns pointer and key script lines into events queued on Input. Parsing checks the arguments and
 * keeps positions as canvas fractions; the step converts them with OnCanvas only when it runs.
 * Press, move, release and key finish in one Advance, while drag keeps its own state across
 * frames.
 */
#include "platform/input/Input.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/GameTimer.h"
#include "platform/runner/script/OnceStep.h"
#include "platform/runner/script/ScriptArgs.h"

namespace velmo::platform::runner {
namespace {

// Press at the start, one move each frame along the line, release at the end:
// what a mouse dragged at an even speed would feed. The ends are canvas fractions.
class DragStep : public ScriptStep {
 public:
  DragStep(Vec2 from, Vec2 to, double seconds) : from_(from), to_(to), seconds_(seconds) {}

  bool Advance(ScriptContext& context) override {
    Input& input = context.input();
    // Read before the press, because the first call starts the timer and the drag's time counts
    // from there.
    double elapsed = timer_.Elapsed(context.engine);
    // Converted again on each call, so both ends follow the canvas as it is in that frame.
    const Vec2 from = OnCanvas(context.engine, from_), to = OnCanvas(context.engine, to_);
    if (!pressed_) {
      input.QueuePointerDown(from);
      // A drag of 0.05 s at 1/60 s a frame presses at 0, moves to 1/3 and 2/3 of the line, and
      // releases at the third frame after the press.
      pressed_ = true;
    } else if (elapsed + GameTimer::kSlack < seconds_) {
      // The condition above holds only for a positive seconds_, so this never divides by zero.
      input.QueuePointerMove(from + (to - from) * static_cast<float>(elapsed / seconds_));
      return false;
    }
    // Reached on the pressing call or once time is up. A drag of 0 seconds falls through and
    // queues down and up in the same call.
    if (elapsed + GameTimer::kSlack < seconds_) return false;
    input.QueuePointerUp(to);
    return true;
  }

 private:
  Vec2 from_, to_;
  double seconds_;
  bool pressed_ = false;
  GameTimer timer_;
};

// Builds a command taking one point; queue selects the Input method that receives it. The parser
// captures usage by value because it outlives this call.
CommandSpec PointAt(const char* name, const char* help, void (Input::*queue)(Vec2)) {
  std::string usage = std::string(name) + " X Y";
  return {name, usage, help, [usage, queue](const ScriptLine& line) {
            ExpectArgs(line, 2, 2, usage);
            Vec2 at = ReadCanvasFractions(line, 0);
            return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>(
                [at, queue](ScriptContext& c) { (c.input().*queue)(OnCanvas(c.engine, at)); }));
          }};
}

}  // namespace

void RegisterPointerCommands(CommandRegistry& registry) {
  registry.Register(PointAt("press", "the primary pointer goes down at X Y (canvas fractions)", &Input::QueuePointerDown));
  registry.Register(PointAt("move", "the primary pointer moves to X Y", &Input::QueuePointerMove));
  registry.Register({"release", "release", "the primary pointer comes up where it is", [](const ScriptLine& line) {
                       ExpectArgs(line, 0, 0, "release");
                       // The position is asked for when the step runs, so it reflects pointer
                       // events queued by earlier steps.
                       return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>(
                           [](ScriptContext& c) { c.input().QueuePointerUp(c.input().queuedPointerPosition()); }));
                     }});
  registry.Register({"drag", "drag X0 Y0 X1 Y1 S",
                     "press at the first point, move evenly over S game seconds, release at the second",
                     [](const ScriptLine& line) {
                       ExpectArgs(line, 5, 5, "drag X0 Y0 X1 Y1 S");
                       return std::unique_ptr<ScriptStep>(std::make_unique<DragStep>(
                           ReadCanvasFractions(line, 0), ReadCanvasFractions(line, 2), ReadSeconds(line, 4, true)));
                     }});
  registry.Register({"key", "key back", "the back key (Escape on the desktop)", [](const ScriptLine& line) {
                       ExpectArgs(line, 1, 1, "key back");
                       // The word is checked at parse time and then dropped, since back is the
                       // only key accepted.
                       if (line.args[0] != "back")
                         throw ScriptSyntaxError("unknown key \"" + line.args[0] + "\" (expected back)");
                       return std::unique_ptr<ScriptStep>(
                           std::make_unique<OnceStep>([](ScriptContext& c) { c.input().QueueBackKey(); }));
                     }});
}

}  // namespace velmo::platform::runner
