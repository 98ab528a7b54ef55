#pragma once
// The hosts a platform brings: the Java activity in a JVM (`--host java`),
// where the platform has one, and the in-process stand-in for the activity.

namespace velmo::platform {
class Engine;
class HostMessages;
namespace runner {
struct RunOptions;
}  // namespace runner
}  // namespace velmo::platform

namespace velmo::host {

// Throws a RunError saying so on a platform without a JVM.
void InstallJavaActivity(platform::Engine& engine, platform::HostMessages& messages,
                         const platform::runner::RunOptions& options);

void InstallStandIn(platform::Engine& engine, platform::HostMessages& messages,
                    const platform::runner::RunOptions& options);

}  // namespace velmo::host
