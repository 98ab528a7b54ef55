#pragma once
// A sound in memory: 16-bit PCM, mono or stereo interleaved, at its own rate.
// Clips are shared (scene fields, sources and the output all hold the same one)
// and never change once made.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmo::platform {

class AudioClip {
 public:
  // Converts samples in [-1, 1] (anything beyond is clamped) to 16-bit PCM.
  // Throws std::invalid_argument for a channel count other than 1 or 2, a rate
  // that is not positive, or a sample count that is not a whole number of frames.
  static std::shared_ptr<const AudioClip> FromFloat(std::string name, int sampleRate, int channels,
                                                    std::span<const float> samples);
  // Samples in [-1, 1] (anything beyond is clamped) as 16-bit PCM.
  static std::vector<int16_t> ToPcm(std::span<const float> samples);
  // A clip whose samples are made when first asked for (a mixer uploading it
  // to play it), not now: its length is known at once, so an output that only
  // keeps time never makes them. `make` must give frames x channels samples;
  // samples() throws std::logic_error if it does not. They are made once, by
  // whichever thread asks first; another thread asking meanwhile waits.
  static std::shared_ptr<const AudioClip> Deferred(std::string name, int sampleRate, int channels, size_t frames,
                                                   std::function<std::vector<int16_t>()> make);

  AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int sampleRate() const { return sampleRate_; }
  int channels() const { return channels_; }
  const std::vector<int16_t>& samples() const;
  // A deferred clip whose samples nobody has asked for yet.
  bool unmade() const { return deferred_ && !made_.load(std::memory_order_acquire); }
  size_t frames() const { return frames_; }
  double length() const { return static_cast<double>(frames()) / sampleRate_; }

 private:
  std::string name_;
  int sampleRate_;
  int channels_;
  size_t frames_;
  // Made at the first samples() of a deferred clip.
  mutable std::vector<int16_t> samples_;
  mutable std::function<std::vector<int16_t>()> make_;
  bool deferred_ = false;
  mutable std::once_flag making_;
  mutable std::atomic<bool> made_{false};
  mutable std::optional<size_t> wrongCount_;  // what `make` gave when it was not what it must give
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace velmo::platform
