/*
 * Holds the one ProcessState object and, from a static initialiser, registers its reset with the
 * engine.
 */
#include "core/ProcessState.h"

#include "platform/app/Engine.h"

namespace velmo {

ProcessState ProcessState::current;

namespace {
[[maybe_unused]] const bool kResetsWithEachEngine = [] {
  platform::Engine::ResetWithEachEngine([] { ProcessState::current = ProcessState{}; });
  return true;
}();
}  // namespace

}  // namespace velmo
