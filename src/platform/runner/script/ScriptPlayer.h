#pragma once
// Plays a parsed script from the start of every frame (before the input
// step, so queued pointer events land in the same frame). Commands run in
// order; one that is not done yet holds the rest until a later frame.

#include <string>

#include "platform/app/Backend.h"
#include "platform/app/Engine.h"
#include "platform/runner/script/Script.h"

namespace velmo::platform::runner {

class ScriptPlayer {
 public:
  // Hooks into the engine's frame start; the player must outlive the engine's frames.
  ScriptPlayer(Script script, Engine& engine, Backend& backend);
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Every command is done, a quit came, or a command failed.
  bool finished() const { return next_ >= script_.entries.size() || context_.quitRequested || failed(); }
  bool failed() const { return !failure_.empty(); }
  // "script FILE:LINE: <line>: <why>"; empty unless failed.
  const std::string& failure() const { return failure_; }

 private:
  void OnFrameStart();

  Script script_;
  ScriptContext context_;
  size_t next_ = 0;
  std::string failure_;
};

}  // namespace velmo::platform::runner
