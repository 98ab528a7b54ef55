#pragma once
// The host of a `velmo run`: the desktop stand-in in game time, or the Java
// activity in the process's JVM, chosen by the command line.

namespace velmo::platform {
class Engine;
namespace runner {
class CommandRegistry;
struct RunOptions;
}  // namespace runner
}  // namespace velmo::platform

namespace velmo::host {

// Adds the host messages and the chosen host; call before the first scene loads.
void InstallHost(platform::Engine& engine, const platform::runner::RunOptions& options);

// `host METHOD [ARG]`: a host-to-game message to the bridge object, as the
// host would send it; delivered at the start of the next frame.
void RegisterHostCommand(platform::runner::CommandRegistry& commands);

}  // namespace velmo::host
