#pragma once
// The part shared by both OpenAL outputs: a fixed pool of sources (one per voice)
// and one buffer per clip, uploaded on the clip's first play. The context is made
// current before every use, so two outputs in one process do not cross.

#include <AL/al.h>
#include <AL/alc.h>

#include <array>
#include <unordered_map>

#include "platform/sound/AudioOutput.h"
#include "platform/sound/VoiceSlots.h"

namespace velmo::platform {

class AlMixer : public AudioOutput {
 public:
  ~AlMixer() override;
  AlMixer(const AlMixer&) = delete;
  AlMixer& operator=(const AlMixer&) = delete;

  VoiceId Start(const ClipPtr& clip, float gain, bool loop) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool IsPlaying(VoiceId voice) const override;
  void ReleaseUnusedClips() override;

 protected:
  // Takes ownership of an open device and its context; throws std::runtime_error
  // if the sources cannot be made.
  AlMixer(ALCdevice* device, ALCcontext* context);
  void MakeCurrent() const;
  ALCdevice* device() const { return device_; }

 private:
  struct Voice {
    ClipPtr clip;  // keeps the clip (and so its buffer) alive while attached
  };
  struct Upload {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
  };
  ALuint BufferFor(const ClipPtr& clip);
  bool SlotBusy(size_t slot) const;

  ALCdevice* device_;
  ALCcontext* context_;
  std::array<ALuint, VoiceSlots::kCount> sources_{};
  std::array<Voice, VoiceSlots::kCount> voices_{};
  VoiceSlots slots_;
  std::unordered_map<const AudioClip*, Upload> uploads_;
};

}  // namespace velmo::platform
