/*
 * Registers the commands that act on the user interface: tap, set and screenshot. Each parser
 * checks its words while the script is being read and captures what the step needs by value; the
 * step looks up controls and services when its turn comes, since the scene may have changed by
 * then. Tap and set do their work in one go through OnceStep, while a screenshot is spread over
 * several frames by ScreenshotStep.
 */
#include <cmath>
#include <string>

#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/backends/gl/Renderer.h"
#include "platform/replay/Recorder.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/OnceStep.h"
#include "platform/runner/script/ScriptArgs.h"
#include "platform/widgets/ControlLookup.h"
#include "platform/widgets/UiSystem.h"

namespace velmo::platform::runner {
namespace {

// The one shown, enabled control of that name, which a finger at its centre
// would reach: a control under another element cannot pass for a tapped one.
ControlMatch RequireReachable(ScriptContext& c, const std::string& query) {
  // A failed match carries its own explanation, which becomes the failure text; callers can
  // therefore use the result without testing it.
  ControlMatch match = FindReachableControl(c.engine.scene(), c.engine.service<UiSystem>(), query);
  if (!match) throw ScriptFailure(match.error);
  return match;
}

// Asks the renderer for the next frame and waits until it has been written.
class ScreenshotStep : public ScriptStep {
 public:
  explicit ScreenshotStep(std::string path) : path_(std::move(path)) {}
  // The first call places the request and answers false, because the script runs at frame start
  // and the picture has yet to be drawn. Later calls poll until the renderer reports it done, so
  // the commands after a screenshot wait at least one frame.
  bool Advance(ScriptContext& c) override {
    Renderer* renderer = c.engine.service<Renderer>();
    // Tested before the request, so a run that draws nothing fails at once instead of waiting for
    // a picture that cannot come.
    if (!c.backend.drawsFrames() || !renderer)
      throw ScriptFailure("this run draws no frames (--headless); use --offscreen");
    if (!requested_) {
      renderer->RequestScreenshot(path_);
      requested_ = true;
      return false;
    }
    if (!renderer->ScreenshotDone()) return false;
    // An error is looked at once the request is done, and fails the command with the renderer's
    // own text.
    if (!renderer->ScreenshotError().empty()) throw ScriptFailure(renderer->ScreenshotError());
    return true;
  }

 private:
  std::string path_;
  bool requested_ = false;
};

}  // namespace

void RegisterUiCommands(CommandRegistry& registry) {
  registry.Register({"tap", "tap NAME | tap SCREEN/NAME", "press and release on the one shown, enabled control of that name",
                     [&registry](const ScriptLine& line) {
                       ExpectArgs(line, 1, 1, "tap NAME | tap SCREEN/NAME");
                       std::string query = line.args[0];
                       // Runs at parse time, before there is a scene to search; whether the
                       // control is shown and reachable is settled when the step runs.
                       registry.CheckControl(query);
                       return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>([query](ScriptContext& c) {
                         // A tap is a press of its own: with the pointer already down it would be lost.
                         if (c.input().queuedPointerHeld())
                           throw ScriptFailure("tap " + query +
                                               ": the pointer is held down (by the bot, or a press not yet released)");
                         // The lookup throws before anything is queued, so a failed tap leaves no
                         // press without its release.
                         Vec2 at = RequireReachable(c, query).rect.Center();
                         c.input().QueuePointerDown(at);
                         c.input().QueuePointerUp(at);
                       }));
                     }});
  registry.Register({"set", "set NAME VALUE", "set a slider's value (as the player dragging it would)",
                     [&registry](const ScriptLine& line) {
                       ExpectArgs(line, 2, 2, "set NAME VALUE");
                       std::string query = line.args[0];
                       registry.CheckControl(query);
                       const double read = ReadNumber(line, 1);
                       const float value = static_cast<float>(read);
                       // Tested after narrowing: 1e39 is a finite double but too large for a
                       // float.
                       if (!std::isfinite(value))
                         throw ScriptSyntaxError("\"" + line.args[1] + "\" is not a number a slider can hold");
                       return std::unique_ptr<ScriptStep>(std::make_unique<OnceStep>([query, value](ScriptContext& c) {
                         // The lookup finds controls of any kind by name, so the type has to be
                         // checked here.
                         auto* slider = dynamic_cast<Slider*>(RequireReachable(c, query).control);
                         if (!slider) throw ScriptFailure("control \"" + query + "\" is not a slider");
                         // The slider's limits are known when the step runs, not at parse time.
                         // Both ends are allowed: with limits 0 and 1, 1 is accepted and 1.5 fails
                         // the run.
                         if (value < slider->minValue() || value > slider->maxValue())
                           throw ScriptFailure("set " + query + ": " + std::to_string(value) + " is outside " +
                                               std::to_string(slider->minValue()) + ".." +
                                               std::to_string(slider->maxValue()));
                         slider->value(value);
                         // The recorder is optional. It is told after the value is set, under the
                         // name the script used, so a rejected value is not noted.
                         if (auto* recorder = c.engine.service<replay::Recorder>()) recorder->NoteSlider(query, value);
                       }));
                     }});
  registry.Register({"screenshot", "screenshot FILE", "PNG of the current frame (window or --offscreen)",
                     [](const ScriptLine& line) {
                       ExpectArgs(line, 1, 1, "screenshot FILE");
                       return std::unique_ptr<ScriptStep>(std::make_unique<ScreenshotStep>(line.args[0]));
                     }});
}

}  // namespace velmo::platform::runner
