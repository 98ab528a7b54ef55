#pragma once
// A parsed script command, done over one or more frames.

#include <stdexcept>
#include <string>

namespace velmo::platform {
class Engine;
class Backend;
class Input;
}  // namespace velmo::platform

namespace velmo::platform::runner {

// A line that cannot be a command: thrown by a command's parser.
class ScriptSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command that cannot be done when its turn comes: fails the run.
class ScriptFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScriptContext {
  Engine& engine;
  Backend& backend;
  bool quitRequested = false;

  // The engine's input service; a failure when the run has none.
  Input& input() const;
};

class ScriptStep {
 public:
  virtual ~ScriptStep() = default;
  // Called at the start of every frame, from the frame the command's turn
  // comes, until it answers true; later commands may then run in the same frame.
  // Throws ScriptFailure when the command cannot be done.
  virtual bool Advance(ScriptContext& context) = 0;
};

}  // namespace velmo::platform::runner
