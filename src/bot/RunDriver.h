#pragma once
// Plays runs one after another as a player would through the menus, using
// the game's own calls: start, one continue per run, a new run after the
// game over; after the last of `runs` it prints the table and quits.

#include <optional>

#include "bot/RunLog.h"
#include "platform/app/Engine.h"

namespace velmo::bot {

class RunDriver {
 public:
  // How long a player looks at a game-over before choosing.
  static constexpr double kThinkSeconds = 0.5;

  RunDriver(platform::Engine& engine, const RunLog& log, std::optional<int> runs);

  bool active = false;

  // At the start of every frame, before the input step.
  void OnFrameStart();

 private:
  void Finish(GameManager& gm);

  platform::Engine& engine_;
  const RunLog& log_;
  std::optional<int> runs_;
  int finished_ = 0;
  double gameOverSince_ = -1;
  bool done_ = false;
};

}  // namespace velmo::bot
