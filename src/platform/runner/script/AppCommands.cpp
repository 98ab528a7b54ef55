/*
 * Registers script commands that act on the application as a whole; each checks its arguments
 * while the line is parsed and leaves the effect to a OnceStep run later with the script context.
 */
#include "platform/app/Engine.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/OnceStep.h"
#include "platform/runner/script/ScriptArgs.h"

namespace velmo::platform::runner {

void RegisterAppCommands(CommandRegistry& registry) {
  registry.Register({"app-pause", "app-pause on|off", "the application goes to the background / comes back",
                     [](const ScriptLine& line) {
                       ExpectArgs(line, 1, 1, "app-pause on|off");
                       // Only the resulting bool is captured, so the step no longer needs the line
                       // when it runs.
                       bool paused = ReadChoice(line, 0, "on", "off");
                       return std::unique_ptr<ScriptStep>(
                           std::make_unique<OnceStep>([paused](ScriptContext& c) { c.engine.SetAppPaused(paused); }));
                     }});
  registry.Register({"quit", "quit", "end the run normally", [](const ScriptLine& line) {
                       ExpectArgs(line, 0, 0, "quit");
                       // Raises a flag in the context and nothing more; the step itself does not
                       // stop the engine.
                       return std::unique_ptr<ScriptStep>(
                           std::make_unique<OnceStep>([](ScriptContext& c) { c.quitRequested = true; }));
                     }});
}

}  // namespace velmo::platform::runner
