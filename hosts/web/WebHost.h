#pragma once
// The web page's stand-in for the Android activity: the desktop stand-in's
// behaviour (adverts as an overlay with its close button, attribution and
// videos in game time), with every call to the host and every analytics event
// also written to the browser's console, where a page's visitor can see them.

#include "desktop/DesktopHost.h"

namespace velmo::host {

std::shared_ptr<DesktopActivity> InstallWebHost(platform::Engine& engine, platform::HostMessages& messages,
                                                DesktopHostOptions options = {});

}  // namespace velmo::host
