#pragma once
// The engine the game's static classes reach the platform through.

#include <stdexcept>

#include "platform/app/Engine.h"

namespace velmo {

inline platform::Engine& CurrentEngine() {
  if (platform::Engine* engine = platform::Engine::Current()) return *engine;
  throw std::logic_error("the game core was used with no Engine alive");
}

}  // namespace velmo
