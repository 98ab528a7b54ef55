#pragma once
// The engine's sound: one output, chosen when the service is made.
//   headless -> the silent output: voices keep time and nothing is mixed;
//   headless with samples -> the loopback device, rendered to memory frame by
//                frame, for whoever inspects what would be heard;
//   otherwise -> the named (or default) OpenAL device, or, when none opens,
//                the silent output, so the game plays on with nothing heard.
// Game time paces the output: at the end of every frame it advances by that
// frame's delta. AudioSource components reach it through Engine::service<>.

#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/app/EngineService.h"
#include "platform/sound/AudioOutput.h"

namespace velmo::platform {

class Clock;
class Log;

struct SoundOptions {
  bool headless = false;
  // Headless only: mix every frame into lastFrame(). Mixing costs more than a
  // game frame's physics, so only what reads the samples asks for it.
  bool samples = false;
  // The OpenAL device to open; the system default when empty.
  std::optional<std::string> deviceName;
  int loopbackRate = 48000;
};

class SoundService final : public EngineService {
 public:
  SoundService(const SoundOptions& options, const Clock& clock, Log& log);
  ~SoundService() override;

  AudioOutput& output() { return *output_; }
  SoundDeviceKind kind() const { return output_->kind(); }

  // Interleaved stereo samples of the last frame (headless with samples; empty otherwise).
  std::span<const float> lastFrame() const { return output_->lastFrame(); }
  // Root mean square of lastFrame(); 0 when nothing was rendered.
  double LastFrameRms() const;

  void OnFrameEnd() override;
  void OnAppPause(bool paused) override { output_->SetPaused(paused); }
  void OnSceneUnloaded() override { output_->ReleaseUnusedClips(); }

 private:
  const Clock& clock_;
  std::unique_ptr<AudioOutput> output_;
};

}  // namespace velmo::platform
