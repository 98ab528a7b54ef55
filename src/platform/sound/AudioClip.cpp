/*
 * Checks and holds 16-bit samples, either given at construction or made by a callback on first
 * use. Both ways go through the constructor, so rate and channels are checked at once even for a
 * deferred clip. A deferred clip's sample count can only be checked in samples(), once the
 * callback has run.
 */
#include "platform/sound/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace velmo::platform {

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), channels_(channels), frames_(0), samples_(std::move(samples)) {
  // This check comes first because the whole-frame test and the frame count below divide by the
  // channel count.
  if (channels_ != 1 && channels_ != 2)
    throw std::invalid_argument("clip \"" + name_ + "\": " + std::to_string(channels_) +
                                " channels (1 or 2 expected)");
  if (sampleRate_ <= 0)
    throw std::invalid_argument("clip \"" + name_ + "\": sample rate " + std::to_string(sampleRate_) +
                                " is not positive");
  if (samples_.size() % static_cast<size_t>(channels_) != 0)
    throw std::invalid_argument("clip \"" + name_ + "\": " + std::to_string(samples_.size()) +
                                " samples is not a whole number of stereo frames");
  frames_ = samples_.size() / static_cast<size_t>(channels_);
}

std::shared_ptr<const AudioClip> AudioClip::Deferred(std::string name, int sampleRate, int channels, size_t frames,
                                                     std::function<std::vector<int16_t>()> make) {
  // The empty vector passes the whole-frame check and leaves a frame count of 0, which the next
  // line replaces with the promised one. The clip is filled in while still non-const and unshared.
  auto clip = std::make_shared<AudioClip>(std::move(name), sampleRate, channels, std::vector<int16_t>{});
  clip->frames_ = frames;
  clip->make_ = std::move(make);
  clip->deferred_ = true;
  return clip;
}

const std::vector<int16_t>& AudioClip::samples() const {
  if (!deferred_) return samples_;
  const size_t expected = frames_ * static_cast<size_t>(channels_);
  std::call_once(making_, [&] {
    // Emptying make_ releases whatever the callback captured as soon as it has run.
    std::vector<int16_t> made = std::exchange(make_, nullptr)();
    if (made.size() == expected)
      samples_ = std::move(made);
    else
      wrongCount_ = made.size();
    // Set for a wrong count too: unmade() then turns false, and this and later calls to samples()
    // throw from wrongCount_ without making anything again.
    made_.store(true, std::memory_order_release);
  });
  if (wrongCount_)
    throw std::logic_error("clip \"" + name_ + "\": made " + std::to_string(*wrongCount_) + " samples, " +
                           std::to_string(expected) + " expected");
  return samples_;
}

std::shared_ptr<const AudioClip> AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                                      std::span<const float> samples) {
  return std::make_shared<const AudioClip>(std::move(name), sampleRate, channels, ToPcm(samples));
}

std::vector<int16_t> AudioClip::ToPcm(std::span<const float> samples) {
  std::vector<int16_t> pcm(samples.size());
  std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
    // NaN fails both comparisons and ends up 0; infinities clamp like any other.
    float clamped = s > 1.0f ? 1.0f : (s < -1.0f ? -1.0f : (s == s ? s : 0.0f));
    // Rounds half away from zero, like lround, in a form the compiler vectorises.
    float scaled = clamped * 32767.0f;
    // The cast drops the fraction, so half is added away from zero first: 0.5 scales to 16383.5
    // and becomes 16384. Full scale gives 32767 or -32767, so the result fits.
    return static_cast<int16_t>(scaled + (scaled < 0 ? -0.5f : 0.5f));
  });
  return pcm;
}

}  // namespace velmo::platform
