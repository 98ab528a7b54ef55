/*
 * Drives the steps from the frame start hook, keeping its place in next_ between frames.
 */
#include "platform/runner/script/ScriptPlayer.h"

namespace velmo::platform::runner {

ScriptPlayer::ScriptPlayer(Script script, Engine& engine, Backend& backend)
    : script_(std::move(script)), context_{engine, backend} {
  engine.AddHook(Engine::Hook::FrameStart, [this] { OnFrameStart(); });
}

void ScriptPlayer::OnFrameStart() {
  while (!finished()) {
    ScriptEntry& entry = script_.entries[next_];
    try {
      // Not done yet: next_ stays, so the same step is asked again next frame.
      if (!entry.step->Advance(context_)) return;
    } catch (const ScriptFailure& e) {
      // A non-empty failure_ is what makes failed() and finished() true, so no later command runs.
      failure_ = "script " + script_.file + ":" + std::to_string(entry.line.number) + ": " + entry.line.Text() + ": " +
                 e.what();
      context_.engine.log().Error(failure_);
      return;
    }
    ++next_;
  }
}

}  // namespace velmo::platform::runner
