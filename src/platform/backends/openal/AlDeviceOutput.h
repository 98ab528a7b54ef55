#pragma once
// A real sound device: OpenAL mixes on its own thread, so game time only
// matters for pausing.

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/backends/openal/AlMixer.h"

namespace velmo::platform {

class AlDeviceOutput final : public AlMixer {
 public:
  // Opens the named device (the system default when none is named); null, with
  // the reason in error, when it cannot be opened.
  static std::unique_ptr<AlDeviceOutput> Open(const std::optional<std::string>& deviceName, std::string& error);

  ~AlDeviceOutput() override;

  SoundDeviceKind kind() const override { return SoundDeviceKind::Device; }
  void Advance(double) override {}
  void SetPaused(bool paused) override;
  int sampleRate() const override;
  void MakeAhead(const ClipPtr& clip) override;

 private:
  using AlMixer::AlMixer;
  bool paused_ = false;
  // Each makes one clip's samples; joined before the device closes.
  std::vector<std::thread> makers_;
};

}  // namespace velmo::platform
