#pragma once
// The game's services beyond the runner's own (sound, vibration, addresses,
// tweens, the host) and its scenes: what `velmo` adds before the first scene
// loads. Headless tools that play the whole game make their engine the same way.

#include "platform/app/Engine.h"
#include "platform/runner/RunOptions.h"
#include "platform/runner/Runner.h"

namespace velmo {

void AddGameServices(platform::Engine& engine, const platform::runner::RunOptions& options);

// What `velmo` hands the runner: the host and bot script commands, the game's
// services and the bot, the first scene and the game's state checkpoint fields.
platform::runner::GameHooks GameHooks();

}  // namespace velmo
