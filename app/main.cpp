// The executable `velmo`: the runner with the game's scenes.

#include <string_view>
#include <vector>

#include "GameServices.h"
#include "platform/runner/Runner.h"

int main(int argc, char** argv) {
  return velmo::platform::runner::RunMain(std::vector<std::string_view>(argv + 1, argv + argc), velmo::GameHooks());
}
