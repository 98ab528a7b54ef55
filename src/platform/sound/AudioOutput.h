#pragma once
// Where voices sound: a real device, a loopback device rendering to memory, or
// nothing at all. A voice is one clip playing once or looping; its id goes stale
// (reads as not playing) once the voice ends and its slot is reused.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/sound/AudioClip.h"

namespace velmo::platform {

enum class SoundDeviceKind { Device, Silent, Loopback };
std::string_view ToString(SoundDeviceKind kind);

using VoiceId = uint32_t;
constexpr VoiceId kNoVoice = 0;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual SoundDeviceKind kind() const = 0;

  // Starts clip from its beginning; kNoVoice when every voice is busy.
  virtual VoiceId Start(const ClipPtr& clip, float gain, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  // Takes effect on the voice as it plays: a voice that stops looping ends at its clip's end.
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  virtual bool IsPlaying(VoiceId voice) const = 0;

  // Game time moved on by seconds. A real device mixes on its own thread and
  // ignores this; the others advance their voices by exactly that much.
  virtual void Advance(double seconds) = 0;
  virtual void SetPaused(bool paused) = 0;
  // Lets go of clips no voice is using (after a scene load, say).
  virtual void ReleaseUnusedClips() {}
  // The clip is to play soon: an output that will mix it may start making its
  // samples now on a thread of its own (AudioClip::Deferred), so that starting
  // it later does not wait for them. The others do nothing.
  virtual void MakeAhead(const ClipPtr&) {}

  // Interleaved stereo samples rendered by the last Advance; empty unless loopback.
  virtual std::span<const float> lastFrame() const { return {}; }
  virtual int sampleRate() const = 0;
};

}  // namespace velmo::platform
