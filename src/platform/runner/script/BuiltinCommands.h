#pragma once
// The script commands the runner itself provides.

#include "platform/runner/script/CommandRegistry.h"

namespace velmo::platform::runner {

void RegisterWaitCommands(CommandRegistry& registry);     // wait, wait-until
void RegisterPointerCommands(CommandRegistry& registry);  // press, move, release, drag, key
void RegisterAppCommands(CommandRegistry& registry);      // app-pause, quit
void RegisterUiCommands(CommandRegistry& registry);       // tap, set, screenshot

inline void RegisterBuiltinCommands(CommandRegistry& registry) {
  RegisterWaitCommands(registry);
  RegisterPointerCommands(registry);
  RegisterAppCommands(registry);
  RegisterUiCommands(registry);
}

}  // namespace velmo::platform::runner
