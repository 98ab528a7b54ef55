/*
 * Collects records in encoder_ and writes them to the file once per frame. Attach installs
 * listeners that add records stamped with the clock's frame number, and OnFrameDone adds host
 * calls and checkpoints before flushing. Write errors only set failed_ on the way; Finish closes
 * the file and reports them.
 */
#include "platform/replay/Recorder.h"

#include <algorithm>
#include <cmath>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/java/HostMessages.h"

namespace velmo::platform::replay {

Recorder::Recorder(Engine& engine, const std::string& path, const RecordingHeader& header, GameDigest digest)
    : engine_(engine), path_(path), fixedStep_(header.fixedStep), digest_(std::move(digest)) {
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) throw RecordingError("cannot be opened for writing");
  const std::string bytes = RecordingEncoder::Header(header);
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
}

// Without Finish the file is closed with no end record, and whatever encoder_ still holds is not
// written.
Recorder::~Recorder() {
  calls_->Close();
  if (file_) std::fclose(file_);
}

uint64_t Recorder::frame() const { return engine_.clock().frameCount(); }

void Recorder::Attach() {
  if (auto* input = engine_.service<Input>())
    input->SetArrivalListener([this](Input::Kind kind, Vec2 at) { encoder_.Pointer({frame(), kind, at}); });
  engine_.SetAppPauseListener([this](bool paused, bool inFrame) { encoder_.Pause({frame(), paused, inFrame}); });
  if (auto* messages = engine_.service<HostMessages>())
    messages->SetDrainListener([this](const std::vector<HostMessage>& batch, size_t dropped) {
      // Host calls logged so far go in first, so the recording keeps them ahead of this batch.
      TakeHostCalls();
      encoder_.HostBatch({frame(), batch, dropped});
    });
  if (JavaBridge* bridge = engine_.service<JavaBridge>())
    engine_.AddService<JavaBridge>(std::make_unique<RecordingBridge>(*bridge, calls_, [this] { return frame(); }));
  engine_.AddHook(Engine::Hook::FrameStart, [this] { OnFrameStart(); });
  engine_.AddHook(Engine::Hook::FrameDone, [this] { OnFrameDone(); });
}

double Recorder::FrameTime(double measured) {
  if (fixedStep_) return measured;
  constexpr double kMaxMicros = 10'000'000;
  // The rounded value is both recorded and returned, so the frame runs on the same number the file
  // holds: 0.0166667 is kept as 16667 and returned as 0.016667.
  const auto micros = static_cast<uint32_t>(std::clamp(std::round(measured * 1e6), 1.0, kMaxMicros));
  encoder_.FrameTime(frame() + 1, micros);
  return micros / 1e6;
}

void Recorder::NoteOverlay(bool shown) {
  TakeHostCalls();
  encoder_.Overlay({frame(), shown});
}

void Recorder::NoteSlider(const std::string& control, float value) { encoder_.Slider({frame(), control, value}); }

void Recorder::TakeHostCalls() {
  for (const HostCallRecord& r : calls_->Take()) encoder_.HostCall(r);
}

void Recorder::OnFrameStart() { calls_->frame = frame(); }

void Recorder::OnFrameDone() {
  TakeHostCalls();
  if (frame() % kCheckpointFrames == 0) {
    encoder_.Checkpoint(TakeCheckpoint(engine_, digest_));
    lastCheckpoint_ = frame();
  }
  Flush();
}

void Recorder::Flush() {
  std::string& bytes = encoder_.bytes();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) failed_ = true;
  // Cleared even after a failed write; failed_ remembers the loss.
  bytes.clear();
}

void Recorder::Finish() {
  if (finished_) return;
  finished_ = true;
  TakeHostCalls();
  // Frame 0 needs its own test because lastCheckpoint_ also starts at 0. Ending at frame 130 after
  // a checkpoint at 120 adds one more.
  if (lastCheckpoint_ != frame() || frame() == 0) encoder_.Checkpoint(TakeCheckpoint(engine_, digest_));
  encoder_.End(frame());
  Flush();
  calls_->Close();
  const bool closed = std::fclose(file_) == 0;
  // Cleared before the throw below, so the destructor does not close the file a second time.
  file_ = nullptr;
  if (failed_ || !closed) throw RecordingError("could not be written in full");
}

}  // namespace velmo::platform::replay
