/*
 * On each frame outside play, the driver shows the screen to the route, asks both pilots for a tap
 * and sends the one that fits how the last run ended. Wait then measures how long the screen has
 * stayed up without progress. The last run's game-over screen, a stuck pilot or used-up tries lead
 * to Finish, which prints the results and quits.
 */
#include "bot/RunDriver.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "bot/MenuTap.h"
#include "bot/RunTable.h"
#include "core/GameManager.h"

namespace velmo::bot {

RunDriver::RunDriver(platform::Engine& engine, const RunLog& log, std::optional<int> runs)
    : engine_(engine), log_(log), runs_(runs) {}

// The log counts a run only once play starts, so it still says 0 on the first start screen.
int RunDriver::MenuRun() const { return std::max(log_.run(), 1); }

void RunDriver::OnFrameStart() {
  GameManager* gm = GameManager::Instance();
  if (!active || done_ || !gm || !gm->IsSetUp() || gm->state() == GameManager::State::Playing) return;
  const platform::Telemetry& telemetry = engine_.telemetry();
  const double now = engine_.clock().time();
  route_.Look(MenuRun(), telemetry, now);
  // A game-over screen stays up for many frames; finished_ lets each run through here once.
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
  const MenuPilot& pilot = log_.lastEndWasTimeout() ? timedOut_ : goingOn_;
  if (!pilot.stuckOn().empty()) {
    engine_.log().Error("autoplay: no way through the screen " + pilot.stuckOn() + "; giving up");
    Finish();
    return;
  }
  const bool tapped = tap && TapControl(engine_, *tap);
  if (tapped) route_.Tapped(MenuRun(), *tap);
  const bool videoUp = telemetry.IsScreenShown("AdOverlay") || telemetry.IsScreenShown("videoLoading");
  if (!Wait(tapped || videoUp, now)) Finish();
}

bool RunDriver::Wait(bool progressed, double now) {
  const std::string_view screen = route_.passing();
  // Only a change of screen clears the tries. A tap restarts the clock but keeps the count, so a
  // screen that is tapped and stalls again still runs out of tries.
  if (screen != waitingOn_) {
    waitingOn_ = screen;
    tries_ = 0;
    progressed = true;
  }
  if (progressed || screen.empty()) {
    waitingSince_ = now;
    return true;
  }
  if (now - waitingSince_ < kPatienceSeconds) return true;
  const std::string where = "autoplay: nothing to tap on " + std::string(screen) + " for " +
                            std::to_string(static_cast<int>(kPatienceSeconds)) + " s";
  // With 3 tries and no progress at all, the screen is started over after about 10, 20 and 30 s
  // and given up at 40 s.
  if (++tries_ > kTriesPerScreen) {
    engine_.log().Error(where + "; giving up");
    return false;
  }
  engine_.log().Warning(where + "; trying the screen again");
  goingOn_ = MenuPilot();
  timedOut_ = MenuPilot(kDeclining);
  waitingSince_ = now;
  return true;
}

void RunDriver::Finish() {
  done_ = true;
  std::fputs((RunTable(log_.ends()) + "screens passed:\n" + route_.Text()).c_str(), stdout);
  std::fflush(stdout);
  engine_.Quit();
}

}  // namespace velmo::bot
