/*
 * Feeds a recording into a running engine and checks the resulting state against the recorded
 * checkpoints. Each kind of input has a cursor that only moves forward, so its records must be in
 * frame order and are delivered once. BeforeFrame and OnFrameStart share the pause cursor, while
 * OnFrameDone does the comparing. The first difference is kept in failure_, and a non-empty
 * failure_ makes finished() true.
 */
#include "platform/replay/Replayer.h"

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/java/HostMessages.h"
#include "platform/replay/ReplayBridge.h"
#include "platform/widgets/ControlLookup.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/UiSystem.h"

namespace velmo::platform::replay {

Replayer::Replayer(Engine& engine, Recording recording, GameDigest digest)
    : engine_(engine), recording_(std::move(recording)), digest_(std::move(digest)) {}

void Replayer::Attach() {
  // The hooks capture this, so the replayer must outlive any frame the engine runs.
  engine_.AddHook(Engine::Hook::FrameStart, [this] { OnFrameStart(); });
  engine_.AddHook(Engine::Hook::FrameDone, [this] { OnFrameDone(); });
}

std::unique_ptr<ReplayBridge> Replayer::MakeBridge() {
  return std::make_unique<ReplayBridge>(recording_.hostCalls, [this](const std::string& what) { Diverged(what); });
}

void Replayer::BeforeFrame() {
  // In recorded order: a pause made between frames comes after those made during the frame before.
  const uint64_t frame = engine_.clock().frameCount();
  // Stops at the first in-frame pause, even if later ones are due, and leaves it for OnFrameStart.
  for (; pauses_ < recording_.pauses.size() && !recording_.pauses[pauses_].inFrame &&
         recording_.pauses[pauses_].frame <= frame;
       ++pauses_)
    engine_.SetAppPaused(recording_.pauses[pauses_].paused);
}

double Replayer::FrameTime() const {
  const uint64_t next = engine_.clock().frameCount() + 1;
  // Frame n has its time at index n - 1: before frame 1 the count is 0, next is 1, and a stored
  // 16667 gives 0.016667 s. Past the end the answer is 0.
  if (next == 0 || next > recording_.frameMicros.size()) return 0;
  return recording_.frameMicros[next - 1] / 1e6;
}

void Replayer::OnFrameStart() {
  const uint64_t frame = engine_.clock().frameCount();
  if (auto* input = engine_.service<Input>())
    for (; pointer_ < recording_.pointer.size() && recording_.pointer[pointer_].frame <= frame; ++pointer_)
      input->Queue(recording_.pointer[pointer_].kind, recording_.pointer[pointer_].position);
  for (; pauses_ < recording_.pauses.size() && recording_.pauses[pauses_].inFrame &&
         recording_.pauses[pauses_].frame <= frame;
       ++pauses_)
    engine_.SetAppPaused(recording_.pauses[pauses_].paused);
  for (; sliders_ < recording_.sliders.size() && recording_.sliders[sliders_].frame <= frame; ++sliders_) {
    const SliderRecord& s = recording_.sliders[sliders_];
    auto* slider = dynamic_cast<Slider*>(FindReachableControl(engine_.scene(), engine_.service<UiSystem>(), s.control).control);
    // Null both when no control was found and when the one found is not a Slider.
    if (!slider) {
      Diverged("the recording sets the slider " + s.control + ", which is not there to be set");
      // The cursor still moves on, and the frame's remaining inputs still go in.
      continue;
    }
    slider->value(s.value);
  }
  if (auto* messages = engine_.service<HostMessages>())
    for (; hostMessages_ < recording_.hostMessages.size() && recording_.hostMessages[hostMessages_].frame <= frame;
         ++hostMessages_) {
      const HostBatchRecord& batch = recording_.hostMessages[hostMessages_];
      for (const HostMessage& m : batch.messages) messages->inbox()->Restore(m);
      messages->inbox()->CountDropped(batch.overflowDropped);
    }
}

std::optional<bool> Replayer::OverlayAt(uint64_t frame) {
  std::optional<bool> shown;
  // Several changes due at once collapse into the last one, and a change is reported by one call
  // only.
  for (; overlays_ < recording_.overlays.size() && recording_.overlays[overlays_].frame <= frame; ++overlays_)
    shown = recording_.overlays[overlays_].shown;
  return shown;
}

void Replayer::OnFrameDone() {
  const uint64_t frame = engine_.clock().frameCount();
  // Passes over checkpoints of earlier frames, which could no longer match and would block the
  // later ones.
  while (checkpoints_ < recording_.checkpoints.size() && recording_.checkpoints[checkpoints_].frame < frame)
    ++checkpoints_;
  if (failed() || checkpoints_ >= recording_.checkpoints.size() ||
      recording_.checkpoints[checkpoints_].frame != frame)
    return;
  const Checkpoint& recorded = recording_.checkpoints[checkpoints_++];
  const std::string differs = Differences(recorded, TakeCheckpoint(engine_, digest_));
  if (differs.empty()) {
    ++matched_;
    return;
  }
  failure_ = "frame " + std::to_string(frame) + ": the state differs from the recording: " + differs;
  // The cursor is already past the failed checkpoint, so the one before it is at - 2; matched_ > 0
  // guarantees that index exists.
  if (matched_ > 0) failure_ += " (it matched up to frame " + std::to_string(recording_.checkpoints[checkpoints_ - 2].frame) + ")";
}

bool Replayer::finished() const { return failed() || engine_.clock().frameCount() >= recording_.frames; }

void Replayer::Diverged(const std::string& what) {
  // Later differences often follow from the first, so only that one is kept.
  if (failed()) return;
  failure_ = "frame " + std::to_string(engine_.clock().frameCount()) + ": " + what;
}

void Replayer::CheckAllUsed(const ReplayBridge* bridge) {
  // A replay that stopped early naturally has calls left over, so they are not reported.
  if (failed() || engine_.clock().frameCount() < recording_.frames) return;
  if (bridge)
    if (std::string unasked = bridge->Unasked(); !unasked.empty()) Diverged(unasked);
}

}  // namespace velmo::platform::replay
