#pragma once
// Watches the game manager after every frame and writes a "run" record at
// each end of a run: the ball's fall or crash, or a run that has been played
// longer than the limit, which it ends as a Timeout.

#include <vector>

#include "bot/RunEnd.h"
#include "core/GameManager.h"
#include "platform/app/Engine.h"

namespace velmo::bot {

class RunLog : public platform::EngineService {
 public:
  RunLog(platform::Engine& engine, double maxRunSeconds);

  const std::vector<RunEnd>& ends() const { return ends_; }
  // The run under way or last played, counted from 1 (0 before any).
  int run() const { return run_; }
  bool lastEndWasTimeout() const { return !ends_.empty() && ends_.back().end == "Timeout" && ends_.back().run == run_; }

  void OnFrameEnd() override;

 private:
  void Record(const GameManager& gm, std::string_view end);

  platform::Engine& engine_;
  double maxRunSeconds_;
  platform::Ref<GameManager> watched_;
  GameManager::State last_ = GameManager::State::Menu;
  bool started_ = false;
  double played_ = 0;  // game seconds in Playing, this run, continue included
  int run_ = 0;
  std::vector<RunEnd> ends_;
};

}  // namespace velmo::bot
