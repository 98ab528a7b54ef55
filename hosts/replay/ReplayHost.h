#pragma once
// The host of a replay: silent. The replay bridge answers the game's calls
// from the recording; this service runs the work the game posted at the
// frames the recording ran it, and puts the desktop host's advert overlay up
// and takes it down where the recording did, at the point of the frame where
// the desktop host does both.

namespace velmo::platform {
class Engine;
namespace replay {
class Replayer;
}
}  // namespace velmo::platform

namespace velmo::host {

void InstallReplayHost(platform::Engine& engine, platform::replay::Replayer& replayer);

}  // namespace velmo::host
