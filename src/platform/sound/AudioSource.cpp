/*
 * Drives voices on the engine's sound output and remembers their ids: one for the source's own
 * clip and a short list for one-shots. Volume, loop and stop calls are passed on to those ids, and
 * the set-up, enable, disable and destroy hooks start or stop playback.
 */
#include "platform/sound/AudioSource.h"

#include <algorithm>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"
#include "platform/sound/SoundService.h"

namespace velmo::platform {

// The voice ids stay at their defaults; with the original's ids, stopping the copy would silence
// the original.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      playOnAwake(other.playOnAwake),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_) {}

AudioOutput* AudioSource::output() const {
  auto* sound = engine().service<SoundService>();
  return sound ? &sound->output() : nullptr;
}

void AudioSource::loop(bool on) {
  loop_ = on;
  if (AudioOutput* out = output()) out->SetLoop(main_, on);
}

void AudioSource::volume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  AudioOutput* out = output();
  if (!out) return;
  out->SetGain(main_, volume_);
  // Each one-shot keeps its own scale so its gain can be worked out afresh: volume 0.5 and scale
  // 0.8 give 0.4.
  for (size_t i = 0; i < oneShotCount_; ++i) out->SetGain(oneShots_[i].id, volume_ * oneShots_[i].scale);
}

void AudioSource::Play() {
  AudioOutput* out = output();
  if (!out) return;
  out->Stop(main_);
  main_ = out->Start(clip_, volume_, loop_);
}

void AudioSource::Stop() {
  AudioOutput* out = output();
  if (!out) return;
  out->Stop(main_);
  main_ = kNoVoice;
  for (size_t i = 0; i < oneShotCount_; ++i) out->Stop(oneShots_[i].id);
  oneShotCount_ = 0;
}

// Keeps the survivors in starting order, so index 0 is the oldest. The returned place is already
// counted, so the caller must fill it. When full, the rotation brings the oldest to the last place
// to be overwritten, and later volume changes and Stop no longer reach it.
size_t AudioSource::CompactOneShots(AudioOutput& out) {
  auto end = std::remove_if(oneShots_.begin(), oneShots_.begin() + static_cast<std::ptrdiff_t>(oneShotCount_),
                            [&](const Voice& v) { return !out.IsPlaying(v.id); });
  oneShotCount_ = static_cast<size_t>(end - oneShots_.begin());
  if (oneShotCount_ < kMaxOneShots) return oneShotCount_++;
  // Every place is taken: the oldest one-shot plays on, untracked.
  std::rotate(oneShots_.begin(), oneShots_.begin() + 1, oneShots_.end());
  return kMaxOneShots - 1;
}

void AudioSource::PlayOneShot(const ClipPtr& clip, float volumeScale) {
  AudioOutput* out = output();
  if (!out || !clip) return;
  // Started before the list is compacted, so a start that finds no voice leaves the tracked
  // one-shots as they were.
  VoiceId id = out->Start(clip, volume_ * volumeScale, false);
  if (id == kNoVoice) return;
  oneShots_[CompactOneShots(*out)] = Voice{id, volumeScale};
}

bool AudioSource::isPlaying() const {
  AudioOutput* out = output();
  if (!out) return false;
  if (out->IsPlaying(main_)) return true;
  for (size_t i = 0; i < oneShotCount_; ++i)
    if (out->IsPlaying(oneShots_[i].id)) return true;
  return false;
}

void AudioSource::OnSetUp() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnEnable() {
  // When enabled before set-up, the start is left to OnSetUp, so the clip is not started twice.
  if (IsSetUp() && playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

void AudioSource::MakeAhead(const ClipPtr& clip) const {
  if (AudioOutput* out = output()) out->MakeAhead(clip);
}

}  // namespace velmo::platform
