#include "setup/PlatformHosts.h"

#include "desktop/DesktopHost.h"
#include "setup/StandInOptions.h"

#include "platform/backends/jni/JavaHost.h"
#include "platform/runner/RunOptions.h"

namespace velmo::host {
namespace {

// Returns string literals, which last as long as the process, so the options may keep the bare
// pointer.
const char* JavaAttribution(platform::runner::Attribution a) {
  switch (a) {
    case platform::runner::Attribution::NonOrganic: return "non-organic";
    case platform::runner::Attribution::Error: return "error";
    // Breaks out to the shared return; with no default label, a compiler can warn when an
    // enumerator is added and not handled here.
    case platform::runner::Attribution::Organic: break;
  }
  return "organic";
}

}  // namespace

void InstallJavaActivity(platform::Engine& engine, platform::HostMessages& messages,
                         const platform::runner::RunOptions& options) {
  platform::JavaHostOptions java;
  java.classPathFirst = options.javaClasspath;
  java.attribution = JavaAttribution(options.attribution);
  java.videoSeconds = options.videoSeconds;
  platform::InstallJavaHost(engine, messages, java);
}

void InstallStandIn(platform::Engine& engine, platform::HostMessages& messages,
                    const platform::runner::RunOptions& options) {
  InstallDesktopHost(engine, messages, StandInOptions(options));
}

}  // namespace velmo::host
