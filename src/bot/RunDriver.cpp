#include "bot/RunDriver.h"

#include <algorithm>
#include <cstdio>

#include "bot/RunTable.h"

namespace velmo::bot {

using State = GameManager::State;

RunDriver::RunDriver(platform::Engine& engine, const RunLog& log, std::optional<int> runs)
    : engine_(engine), log_(log), runs_(runs) {}

void RunDriver::OnFrameStart() {
  GameManager* gm = GameManager::Instance();
  if (!active || done_ || !gm || !gm->IsSetUp()) return;
  const double now = engine_.clock().time();
  switch (gm->state()) {
    case State::Menu:
      gm->StartGame();
      break;
    case State::GameOver:
      if (gameOverSince_ < 0) gameOverSince_ = now;
      if (now - gameOverSince_ >= kThinkSeconds) {
        gameOverSince_ = -1;
        Finish(*gm);
      }
      break;
    default:
      gameOverSince_ = -1;
      break;
  }
}

void RunDriver::Finish(GameManager& gm) {
  const int run = log_.run();
  const auto& ends = log_.ends();
  const auto endsOfRun = std::count_if(ends.begin(), ends.end(), [run](const RunEnd& e) { return e.run == run; });
  // The game offers its continue once, at a run's first end.
  if (endsOfRun == 1 && !log_.lastEndWasTimeout()) {
    gm.Respawn();
    return;
  }
  ++finished_;
  if (runs_ && finished_ >= *runs_) {
    done_ = true;
    std::fputs(RunTable(ends).c_str(), stdout);
    std::fflush(stdout);
    engine_.Quit();
    return;
  }
  gm.ReStartGame();
}

}  // namespace velmo::bot
