/*
 * Opens an OpenAL loopback device and pulls mixed sound out of it on demand. Open checks for the
 * extension, the device, the format and the context in that order, and hands device and context to
 * the object. Advance then turns seconds into whole sample frames and renders them into a buffer
 * that lastFrame exposes until the next call.
 */
#include "platform/backends/desktop/AlLoopbackOutput.h"
#include "platform/sound/OutputDevices.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <cmath>
#include <stdexcept>

namespace velmo::platform {
namespace {
constexpr int kChannels = 2;
}  // namespace

std::unique_ptr<AlLoopbackOutput> AlLoopbackOutput::Open(int sampleRate, std::string& error) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    error = "OpenAL has no ALC_SOFT_loopback";
    return nullptr;
  }
  ALCdevice* device = alcLoopbackOpenDeviceSOFT(nullptr);
  if (!device) {
    error = "cannot open the loopback device";
    return nullptr;
  }
  if (!alcIsRenderFormatSupportedSOFT(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    error = "the loopback device cannot render stereo float at " + std::to_string(sampleRate) + " Hz";
    alcCloseDevice(device);
    return nullptr;
  }
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, sampleRate, 0};
  ALCcontext* context = alcCreateContext(device, attrs);
  if (!context) {
    error = "cannot make a loopback context (error " + std::to_string(alcGetError(device)) + ")";
    alcCloseDevice(device);
    return nullptr;
  }
  try {
    return std::unique_ptr<AlLoopbackOutput>(new AlLoopbackOutput(device, context, sampleRate));
  } catch (const std::runtime_error& e) {
    error = std::string("loopback: ") + e.what();
    return nullptr;
  }
}

AlLoopbackOutput::AlLoopbackOutput(ALCdevice* device, ALCcontext* context, int rate)
    : AlMixer(device, context), rate_(rate) {
  // A 60 fps frame and then some, so steady play never grows the buffer.
  rendered_.resize(static_cast<size_t>(rate_ / 15) * kChannels);
}

void AlLoopbackOutput::Advance(double seconds) {
  // Cleared before the early returns, so a paused or empty step leaves lastFrame empty rather than
  // repeating old sound.
  renderedSamples_ = 0;
  if (paused_ || seconds <= 0) return;
  double exact = carry_ + seconds * rate_;
  // 1/60 s is not exact in binary; without the nudge 800 frames come out as 799.
  double whole = std::floor(exact + 1e-6);
  // The rest waits for the next call, so rounding never adds up to drift. At 44100 Hz, steps of
  // 1/120 s are 367.5 frames each: 367 are rendered first, then 368. The nudge can leave this
  // slightly below zero, which the next call absorbs.
  carry_ = exact - whole;
  size_t frames = static_cast<size_t>(whole);
  if (frames == 0) return;
  // The buffer only grows; growing can move it, which invalidates a span taken earlier from
  // lastFrame.
  if (rendered_.size() < frames * kChannels) rendered_.resize(frames * kChannels);
  MakeCurrent();
  alcRenderSamplesSOFT(device(), rendered_.data(), static_cast<ALCsizei>(frames));
  // Counts floats, not frames: 800 stereo frames make 1600.
  renderedSamples_ = frames * kChannels;
}

}  // namespace velmo::platform

namespace velmo::platform {

std::unique_ptr<AudioOutput> OpenLoopbackOutput(int sampleRate, std::string& error) {
  return AlLoopbackOutput::Open(sampleRate, error);
}

}  // namespace velmo::platform
