/*
 * Looks the input service up on each call and turns a missing one into a ScriptFailure for the
 * running command.
 */
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/runner/script/ScriptStep.h"

namespace velmo::platform::runner {

Input& ScriptContext::input() const {
  Input* input = engine.service<Input>();
  if (!input) throw ScriptFailure("this run has no input service");
  return *input;
}

}  // namespace velmo::platform::runner
