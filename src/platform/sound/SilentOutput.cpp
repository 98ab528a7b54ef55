#include "platform/sound/SilentOutput.h"

#include <cmath>

namespace velmo::platform {

VoiceId SilentOutput::Start(const ClipPtr& clip, float, bool loop) {
  if (!clip || clip->frames() == 0) return kNoVoice;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].playing) continue;
    voices_[i] = Voice{clip->length(), 0, loop, true};
    return slots_.Issue(i);
  }
  return kNoVoice;
}

void SilentOutput::Stop(VoiceId voice) {
  if (auto slot = slots_.Find(voice)) voices_[*slot].playing = false;
}

void SilentOutput::SetLoop(VoiceId voice, bool loop) {
  if (auto slot = slots_.Find(voice)) voices_[*slot].loop = loop;
}

bool SilentOutput::IsPlaying(VoiceId voice) const {
  auto slot = slots_.Find(voice);
  return slot && voices_[*slot].playing;
}

void SilentOutput::Advance(double seconds) {
  if (paused_) return;
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    v.position += seconds;
    if (v.position < v.length) continue;
    if (v.loop)
      v.position = std::fmod(v.position, v.length);
    else
      v.playing = false;
  }
}

}  // namespace velmo::platform
