#pragma once
// Puts the desktop host into an engine: the in-process Java bridge as the
// engine's JavaBridge, the activity class "sdks.SdkActivity" with its
// "currentActivity" made before the game starts, and the service that runs
// the activity's posted work and timers at the start of each frame and shows
// the advert overlay (AdOverlay) while a video plays.

#include <memory>

#include "desktop/DesktopActivity.h"

namespace velmo::platform {
class Engine;
class HostMessages;
}  // namespace velmo::platform

namespace velmo::host {

std::shared_ptr<DesktopActivity> InstallDesktopHost(platform::Engine& engine, platform::HostMessages& messages,
                                                    DesktopHostOptions options = {});

}  // namespace velmo::host
