// The browser's OpenAL plays through Web Audio (backends/openal); it has no
// loopback device, so a headless page plays silently.

#include "platform/sound/OutputDevices.h"

namespace velmo::platform {

std::unique_ptr<AudioOutput> OpenLoopbackOutput(int, std::string& error) {
  error = "the browser has no loopback sound device";
  return nullptr;
}

}  // namespace velmo::platform
