#include "bot/RunDriver.h"

#include <algorithm>
#include <cstdio>

#include "bot/MenuTap.h"
#include "bot/RunTable.h"
#include "core/GameManager.h"

namespace velmo::bot {

RunDriver::RunDriver(platform::Engine& engine, const RunLog& log, std::optional<int> runs)
    : engine_(engine), log_(log), runs_(runs) {}

int RunDriver::MenuRun() const { return std::max(log_.run(), 1); }

void RunDriver::OnFrameStart() {
  GameManager* gm = GameManager::Instance();
  if (!active || done_ || !gm || !gm->IsSetUp() || gm->state() == GameManager::State::Playing) return;
  const platform::Telemetry& telemetry = engine_.telemetry();
  const double now = engine_.clock().time();
  route_.Look(MenuRun(), telemetry, now);
  if (gm->state() == GameManager::State::GameOver && route_.passing() == "GameOverMenu" && log_.run() > finished_) {
    finished_ = log_.run();
    if (runs_ && finished_ >= *runs_) {
      Finish();
      return;
    }
  }
  const auto goingOn = goingOn_.NextTap(engine_.scene(), telemetry, now);
  const auto timedOut = timedOut_.NextTap(engine_.scene(), telemetry, now);
  const auto& tap = log_.lastEndWasTimeout() ? timedOut : goingOn;
  if (tap && TapControl(engine_, *tap)) route_.Tapped(MenuRun(), *tap);
}

void RunDriver::Finish() {
  done_ = true;
  std::fputs((RunTable(log_.ends()) + "screens passed:\n" + route_.Text()).c_str(), stdout);
  std::fflush(stdout);
  engine_.Quit();
}

}  // namespace velmo::bot
