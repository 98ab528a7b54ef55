/*
 * Keeps time for voices without rendering sound. Start fills a free slot and issues an id for it,
 * later calls turn the id back into a slot, and Advance moves the playing voices on.
 */
#include "platform/sound/SilentOutput.h"

#include <bit>
#include <cmath>

namespace velmo::platform {

VoiceId SilentOutput::Start(const ClipPtr& clip, float, bool loop) {
  if (!clip || clip->frames() == 0) return kNoVoice;
  // The first slot not playing.
  const size_t i = static_cast<size_t>(std::countr_one(playing_));
  // With slots 0 to 2 playing, the lowest clear bit is 3; with none free, the index falls past the
  // array.
  if (i >= voices_.size()) return kNoVoice;
  voices_[i] = Voice{clip->length(), 0, loop};
  playing_ |= Bit(i);
  return slots_.Issue(i);
}

void SilentOutput::Stop(VoiceId voice) {
  if (auto slot = slots_.Find(voice)) playing_ &= ~Bit(*slot);
}

void SilentOutput::SetLoop(VoiceId voice, bool loop) {
  if (auto slot = slots_.Find(voice)) voices_[*slot].loop = loop;
}

bool SilentOutput::IsPlaying(VoiceId voice) const {
  auto slot = slots_.Find(voice);
  return slot && (playing_ & Bit(*slot)) != 0;
}

void SilentOutput::Advance(double seconds) {
  if (paused_) return;
  for (uint32_t left = playing_; left != 0; left &= left - 1) {
    const size_t i = static_cast<size_t>(std::countr_zero(left));
    Voice& v = voices_[i];
    v.position += seconds;
    if (v.position < v.length) continue;
    if (v.loop)
      v.position = std::fmod(v.position, v.length);
    else
      playing_ &= ~Bit(i);
  }
}

}  // namespace velmo::platform
