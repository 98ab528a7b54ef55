#pragma once
// The game's part of a recording's state checkpoints: the phase, the ball's
// pose and speed, the run's counters and the live track pieces.

#include "platform/replay/StateDigest.h"

namespace velmo {

void DigestGameState(platform::Engine& engine, platform::replay::StateDigest& digest);

}  // namespace velmo
