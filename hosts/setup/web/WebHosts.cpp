#include "desktop/DesktopHost.h"
#include "platform/runner/RunError.h"
#include "setup/PlatformHosts.h"
#include "setup/StandInOptions.h"
#include "web/WebHost.h"

namespace velmo::host {

void InstallJavaActivity(platform::Engine&, platform::HostMessages&, const platform::runner::RunOptions&) {
  // The usage exit code marks this as a mistake on the command line, not a failure of the run
  // itself.
  throw platform::runner::RunError(platform::runner::kExitUsage, "--host java: a browser page has no JVM");
}

void InstallStandIn(platform::Engine& engine, platform::HostMessages& messages,
                    const platform::runner::RunOptions& options) {
  InstallWebHost(engine, messages, StandInOptions(options));
}

}  // namespace velmo::host
