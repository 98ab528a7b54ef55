#pragma once
// The outputs a platform brings: each opens or answers null with the reason in
// `error`, and the sound service then plays silently.

#include <memory>
#include <optional>
#include <string>

#include "platform/sound/AudioOutput.h"

namespace velmo::platform {

// The named sound device, or the system's default one when no name is given.
std::unique_ptr<AudioOutput> OpenDeviceOutput(const std::optional<std::string>& deviceName, std::string& error);

// A device that renders to memory at `sampleRate`, advanced by game time.
std::unique_ptr<AudioOutput> OpenLoopbackOutput(int sampleRate, std::string& error);

}  // namespace velmo::platform
