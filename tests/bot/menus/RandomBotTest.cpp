// The random player draws its lanes from the engine's seeded source: the same
// seed steers the same way, another seed another way.

#include <gtest/gtest.h>

#include <vector>

#include "HeadlessGame.h"
#include "ball/BallController.h"
#include "core/GameManager.h"
#include "support/TempDir.h"

namespace velmo::test {
namespace {

// The ball's sideways position every tenth of a second over the first seconds of play.
std::vector<float> Steered(uint64_t seed) {
  platform::runner::RunOptions options;
  options.autoplay = true;
  options.runs = 1;
  options.seed = seed;
  options.date = platform::LocalDateTime{2026, 7, 19, 10, 30, 0};
  TempDir store;
  HeadlessGame game(options, store.File("prefs.db"), bot::AutoplayBot::Mode::Random);
  platform::Engine& engine = game.engine();
  std::vector<float> across;
  for (int frame = 0; frame < 360 && !engine.quitRequested(); ++frame) {
    engine.RunFrame();
    GameManager* gm = GameManager::Instance();
    if (frame % 6 == 0 && gm && gm->state() == GameManager::State::Playing && gm->Ball)
      across.push_back(gm->Ball->transform().position().x);
  }
  return across;
}

TEST(RandomBot, SteersByTheSeed) {
  const std::vector<float> first = Steered(5);
  ASSERT_GT(first.size(), 20u) << "the run started and was played";
  EXPECT_EQ(Steered(5), first);
  EXPECT_NE(Steered(6), first);
}

}  // namespace
}  // namespace velmo::test
