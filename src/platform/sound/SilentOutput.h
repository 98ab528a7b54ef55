#pragma once
// The output used when no sound device opens: nothing is heard, but voices keep
// time (a one-shot ends after its clip's length), so the game sees the same
// playing and stopped states it would with sound.

#include <array>
#include <cstdint>

#include "platform/sound/AudioOutput.h"
#include "platform/sound/VoiceSlots.h"

namespace velmo::platform {

class SilentOutput final : public AudioOutput {
 public:
  SoundDeviceKind kind() const override { return SoundDeviceKind::Silent; }
  VoiceId Start(const ClipPtr& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId, float) override {}
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  void Advance(double seconds) override;
  void SetPaused(bool paused) override { paused_ = paused; }
  int sampleRate() const override { return 0; }

 private:
  struct Voice {
    double length = 0;    // of the clip, seconds
    double position = 0;  // into the clip, seconds
    bool loop = false;
  };
  VoiceSlots slots_;
  std::array<Voice, VoiceSlots::kCount> voices_{};
  static constexpr uint32_t Bit(size_t slot) { return uint32_t{1} << slot; }
  // Bit i: voice i is playing. A frame then looks at the few that play only.
  uint32_t playing_ = 0;
  static_assert(VoiceSlots::kCount <= 32);
  bool paused_ = false;
};

}  // namespace velmo::platform
