/*
 * Drives a replay by frame number, not by game time. Each frame the service has the bridge run the
 * work due then, and asks the replayer whether the overlay changed at that frame. The service
 * holds plain references to the bridge and the replayer, so both must outlive its last frame.
 */
#include "replay/ReplayHost.h"

#include <memory>

#include "desktop/AdOverlay.h"
#include "platform/app/Engine.h"
#include "platform/replay/ReplayBridge.h"
#include "platform/replay/Replayer.h"

namespace velmo::host {
namespace {

class ReplayHostService : public platform::EngineService {
 public:
  ReplayHostService(platform::Engine& engine, platform::replay::Replayer& replayer,
                    platform::replay::ReplayBridge& bridge)
      : engine_(engine), replayer_(replayer), bridge_(bridge) {}

  void OnHostMessages() override {
    const uint64_t frame = engine_.clock().frameCount();
    bridge_.RunDueWork(frame);
    const std::optional<bool> shown = replayer_.OverlayAt(frame);
    // No value means no change at this frame, so an overlay already up stays up; false is a real
    // change and takes it down.
    if (!shown) return;
    platform::Object* overlay = overlay_.get();
    if (*shown) {
      // Closing it is the host's business: what the host did then is in the recording.
      overlay_ = &AdOverlay::Create(engine_.scene(), [] {});
    } else if (overlay && !overlay->isDestroyed()) {
      engine_.scene().Destroy(*overlay);
    }
  }

 private:
  platform::Engine& engine_;
  platform::replay::Replayer& replayer_;
  platform::replay::ReplayBridge& bridge_;
  platform::Ref<platform::Object> overlay_;
};

}  // namespace

void InstallReplayHost(platform::Engine& engine, platform::replay::Replayer& replayer) {
  std::unique_ptr<platform::replay::ReplayBridge> made = replayer.MakeBridge();
  // Taken before the move, after which made is null and the engine owns the bridge.
  platform::replay::ReplayBridge& bridge = *made;
  engine.AddService<platform::JavaBridge>(std::move(made));
  engine.AddService(std::make_unique<ReplayHostService>(engine, replayer, bridge));
}

}  // namespace velmo::host
