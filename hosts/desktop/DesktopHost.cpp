/*
 * Makes the activity and its bridge, then adds a service that ties them to the engine's frames.
 * Each frame the service first advances the activity to the clock's time, then compares its video
 * state with the overlay on screen and creates or destroys the overlay to match. The overlay's
 * close button only calls back into the activity; the overlay itself goes when the service next
 * finds no video playing.
 */
#include "desktop/DesktopHost.h"

#include "desktop/AdOverlay.h"
#include "platform/app/Engine.h"
#include "platform/java/HostMessages.h"
#include "platform/replay/Recorder.h"

namespace velmo::host {
namespace {

class DesktopHostService : public platform::EngineService {
 public:
  DesktopHostService(platform::Engine& engine, std::shared_ptr<DesktopActivity> activity)
      : engine_(engine), activity_(std::move(activity)) {}
  ~DesktopHostService() override { activity_->Shutdown(); }
  void OnHostMessages() override {
    activity_->Advance(engine_.clock().time());
    ShowOverlayWhilePlaying();
  }

 private:
  // The overlay lives in the loaded scene; a reload mid-video takes it, and it is made again.
  void ShowOverlayWhilePlaying() {
    platform::Object* shown = overlay_.get();
    auto* recorder = engine_.service<platform::replay::Recorder>();
    if (activity_->videoPlaying() && !shown) {
      // The callback holds its own shared pointer, so the activity stays alive for as long as the
      // overlay can call it.
      overlay_ = &AdOverlay::Create(engine_.scene(), [activity = activity_] { activity->CloseAd(); });
      if (recorder) recorder->NoteOverlay(true);
    } else if (!activity_->videoPlaying() && shown && !shown->isDestroyed()) {
      engine_.scene().Destroy(*shown);
      if (recorder) recorder->NoteOverlay(false);
    }
  }

  platform::Ref<platform::Object> overlay_;
  platform::Engine& engine_;
  std::shared_ptr<DesktopActivity> activity_;
};

}  // namespace

std::shared_ptr<DesktopActivity> InstallDesktopHost(platform::Engine& engine, platform::HostMessages& messages,
                                                    DesktopHostOptions options) {
  auto bridge = std::make_unique<platform::InProcessBridge>();
  auto activity = std::make_shared<DesktopActivity>(messages.inbox(), std::move(options), engine.clock().time());
  // Set while the bridge is still held here: the next line moves it into the engine and leaves the
  // local pointer null.
  bridge->RegisterClass("sdks.SdkActivity")->staticFields["currentActivity"] = activity;
  engine.AddService<platform::JavaBridge>(std::move(bridge));
  engine.AddService(std::make_unique<DesktopHostService>(engine, activity));
  return activity;
}

}  // namespace velmo::host
