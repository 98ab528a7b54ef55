#pragma once
// OpenAL's loopback device: nothing reaches a speaker; each Advance mixes
// exactly the given stretch of game time into memory (stereo float), so what
// would be heard can be inspected and runs stay deterministic.

#include <memory>
#include <string>
#include <vector>

#include "platform/backends/openal/AlMixer.h"

namespace velmo::platform {

class AlLoopbackOutput final : public AlMixer {
 public:
  // Null, with the reason in error, when the loopback extension is missing or
  // refuses the format.
  static std::unique_ptr<AlLoopbackOutput> Open(int sampleRate, std::string& error);

  SoundDeviceKind kind() const override { return SoundDeviceKind::Loopback; }
  void Advance(double seconds) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  std::span<const float> lastFrame() const override { return {rendered_.data(), renderedSamples_}; }
  int sampleRate() const override { return rate_; }

 private:
  AlLoopbackOutput(ALCdevice* device, ALCcontext* context, int rate);

  int rate_;
  double carry_ = 0;  // the fraction of a sample frame not yet rendered
  std::vector<float> rendered_;
  size_t renderedSamples_ = 0;
  bool paused_ = false;
};

}  // namespace velmo::platform
