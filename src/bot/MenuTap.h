#pragma once
// A finger's tap on a menu control, found by its script name
// ("GameOverMenu/btnPlay"): a press and a release at the centre of its rect,
// queued on the pointer input like any other touch.

#include <string_view>

#include "platform/app/Engine.h"

namespace velmo::bot {

// Queues the tap and says true, or says false and queues nothing when the
// control is not the one shown, enabled control of that name, or when a finger
// at its centre would land on something else (an overlay over it).
bool TapControl(platform::Engine& engine, std::string_view query);

}  // namespace velmo::bot
