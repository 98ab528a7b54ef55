// The executable `velmo`: the runner with the game's scenes.

#include <string_view>
#include <vector>

#include "content/Content.h"
#include "platform/runner/Runner.h"

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return velmo::platform::runner::RunMain(
      args, [](velmo::platform::Engine& engine, const auto&) { velmo::content::RegisterScenes(engine); },
      velmo::content::kGameScene);
}
