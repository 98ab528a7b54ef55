#include "platform/sound/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace velmo::platform {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)) {
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("clip \"" + name_ + "\": " + std::to_string(channels_) +
                                " channels (1 or 2 expected)");
  if (sampleRate_ <= 0)
    throw std::invalid_argument("clip \"" + name_ + "\": sample rate " + std::to_string(sampleRate_) +
                                " is not positive");
  if (samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("clip \"" + name_ + "\": " + std::to_string(samples_.size()) +
                                " samples is not a whole number of stereo frames");
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                      std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    // NaN fails both comparisons and ends up 0; infinities clamp like any other.
    float clamped = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : (s == s ? s : 0.0f));
    // Rounds half away from zero, like lround, in a form the compiler vectorises.
    float scaled = clamped * 32767.0f;
    return static_cast<int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
  });
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, std::move(pcm));
}

}  // namespace velmo::platform
