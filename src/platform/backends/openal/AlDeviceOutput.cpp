#include "platform/backends/openal/AlDeviceOutput.h"

#include "platform/backends/openal/HeldStderr.h"
#include "platform/sound/OutputDevices.h"

#include <stdexcept>
#include <system_error>

namespace velmo::platform {

std::unique_ptr<AlDeviceOutput> AlDeviceOutput::Open(const std::optional<std::string>& deviceName,
                                                     std::string& error) {
  const std::string label = deviceName ? "\"" + *deviceName + "\"" : "the default device";
  // What the libraries underneath say of a failed open is said by `error` in one line.
  HeldStderr held;
  ALCdevice* device = alcOpenDevice(deviceName ? deviceName->c_str() : nullptr);
  if (!device) {
    held.Release(false);
    error = "cannot open " + label;
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context) {
    held.Release(false);
    error = "cannot make a context on " + label + " (error " + std::to_string(alcGetError(device)) + ")";
    alcCloseDevice(device);
    return nullptr;
  }
  held.Release(true);
  try {
    return std::unique_ptr<AlDeviceOutput>(new AlDeviceOutput(device, context));
  } catch (const std::runtime_error& e) {
    error = label + ": " + e.what();
    return nullptr;
  }
}

AlDeviceOutput::~AlDeviceOutput() {
  for (std::thread& maker : makers_) maker.join();
}

void AlDeviceOutput::MakeAhead(const ClipPtr& clip) {
  if (!clip || !clip->unmade()) return;
  try {
    makers_.emplace_back([clip] {
      // A maker that fails says so again, with its reason, when the clip is played.
      try {
        (void)clip->samples();
      } catch (const std::exception&) {
      }
    });
  } catch (const std::system_error&) {
    // No thread to be had (a page without threads, or none left): the clip is
    // made when it is first played, as it would be without making ahead.
  }
}

// ALC_SOFT_pause_device, looked up at run time: not every OpenAL ships its header.
void AlDeviceOutput::SetPaused(bool paused) {
  if (paused == paused_ || !alcIsExtensionPresent(device(), "ALC_SOFT_pause_device")) return;
  using PauseFunction = void (*)(ALCdevice*);
  auto pause = reinterpret_cast<PauseFunction>(
      alcGetProcAddress(device(), paused ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
  if (!pause) return;
  paused_ = paused;
  pause(device());
}

int AlDeviceOutput::sampleRate() const {
  ALCint rate = 0;
  alcGetIntegerv(device(), ALC_FREQUENCY, 1, &rate);
  return rate;
}

}  // namespace velmo::platform

namespace velmo::platform {

std::unique_ptr<AudioOutput> OpenDeviceOutput(const std::optional<std::string>& deviceName, std::string& error) {
  return AlDeviceOutput::Open(deviceName, error);
}

}  // namespace velmo::platform
