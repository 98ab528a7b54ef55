/*
 * Adapts a callable to a script step: Advance runs it and returns true at once, so work spanning
 * several frames needs its own ScriptStep.
 */
#pragma once
// A command done within one frame.

#include <functional>
#include <utility>

#include "platform/runner/script/ScriptStep.h"

namespace velmo::platform::runner {

class OnceStep : public ScriptStep {
 public:
  explicit OnceStep(std::function<void(ScriptContext&)> action) : action_(std::move(action)) {}
  bool Advance(ScriptContext& context) override {
    action_(context);
    return true;
  }

 private:
  std::function<void(ScriptContext&)> action_;
};

}  // namespace velmo::platform::runner
