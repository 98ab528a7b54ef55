// The script parser on any text: every line is accepted or refused with a
// RunError naming it, never anything else.

#include <cstdint>
#include <string_view>

#include "platform/runner/RunError.h"
#include "platform/runner/script/BuiltinCommands.h"
#include "platform/runner/script/CommandRegistry.h"
#include "platform/runner/script/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmo::platform::runner;
  static const CommandRegistry registry = [] {
    CommandRegistry r;
    RegisterBuiltinCommands(r);
    return r;
  }();
  try {
    ParseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt", registry);
  } catch (const RunError& e) {
    if (e.status() != kExitUsage) __builtin_trap();
  }
  return 0;
}
