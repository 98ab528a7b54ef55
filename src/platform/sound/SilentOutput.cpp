#include "platform/sound/SilentOutput.h"

namespace velmo::platform {

VoiceId SilentOutput::Start(const ClipPtr& clip, float, bool loop) {
  if (!clip || clip->frames() == 0) return kNoVoice;
  for (size_t i = 0; i < voices_.size(); ++i) {
    if (voices_[i].playing) continue;
    voices_[i] = Voice{clip->length(), loop, true};
    return slots_.Issue(i);
  }
  return kNoVoice;
}

void SilentOutput::Stop(VoiceId voice) {
  if (auto slot = slots_.Find(voice)) voices_[*slot].playing = false;
}

bool SilentOutput::IsPlaying(VoiceId voice) const {
  auto slot = slots_.Find(voice);
  return slot && voices_[*slot].playing;
}

void SilentOutput::Advance(double seconds) {
  if (paused_) return;
  for (Voice& v : voices_) {
    if (!v.playing || v.loop) continue;
    v.remaining -= seconds;
    if (v.remaining <= 0) v.playing = false;
  }
}

}  // namespace velmo::platform
