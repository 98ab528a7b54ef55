#pragma once
// A component that plays clips: its own clip (Play, Stop, looping or once) and
// any number of overlapping one-shots. Volume applies to everything it plays,
// including what is already sounding. With no sound service in the engine it
// plays nothing and reports nothing playing.

#include <array>

#include "platform/scene/Component.h"
#include "platform/sound/AudioOutput.h"

namespace velmo::platform {

class AudioSource : public ComponentOf<AudioSource> {
 public:
  AudioSource() = default;
  // A copy takes the settings, not what the original is playing.
  AudioSource(const AudioSource& other);

  const ClipPtr& clip() const { return clip_; }
  void clip(ClipPtr c) { clip_ = std::move(c); }
  bool loop() const { return loop_; }
  void loop(bool on);
  float volume() const { return volume_; }
  // Clamped to [0, 1].
  void volume(float v);
  // Plays the clip at set-up (and when enabled again).
  bool playOnAwake = true;

  // Starts the clip from its beginning, replacing what Play started before.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Plays clip once, over whatever is sounding, at volume() * volumeScale.
  void PlayOneShot(const ClipPtr& clip, float volumeScale = 1);
  // The clip or any one-shot is still sounding.
  bool isPlaying() const;
  // Lets the output make clip's samples ahead of playing it (AudioOutput::MakeAhead).
  void MakeAhead(const ClipPtr& clip) const;

  void OnSetUp() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  struct Voice {
    VoiceId id = kNoVoice;
    float scale = 1;
  };
  static constexpr size_t kMaxOneShots = 16;

  AudioOutput* output() const;
  // Forgets one-shots that have ended; returns the free place for a new one.
  size_t CompactOneShots(AudioOutput& out);

  ClipPtr clip_;
  bool loop_ = false;
  float volume_ = 1;
  VoiceId main_ = kNoVoice;
  std::array<Voice, kMaxOneShots> oneShots_{};
  size_t oneShotCount_ = 0;
};

}  // namespace velmo::platform
