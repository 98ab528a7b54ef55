/*
 * Installs the desktop host and adds a telemetry listener that prints two kinds of record.
 */
#include "web/WebHost.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "platform/app/Engine.h"

namespace velmo::host {

std::shared_ptr<DesktopActivity> InstallWebHost(platform::Engine& engine, platform::HostMessages& messages,
                                                DesktopHostOptions options) {
  auto activity = InstallDesktopHost(engine, messages, options);
  // The page prints standard output to its console.
  engine.telemetry().AddListener([](std::string_view kind, std::string_view members) {
    if (kind != "host" && kind != "event") return;
    // A string_view need not end in a zero byte, so each length is passed, as the int that printf
    // expects. The braces are added here around the bare members.
    std::printf("velmo %.*s: {%.*s}\n", static_cast<int>(kind.size()), kind.data(), static_cast<int>(members.size()),
                members.data());
  });
  return activity;
}

}  // namespace velmo::host
