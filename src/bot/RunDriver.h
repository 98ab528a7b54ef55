#pragma once
// Plays runs one after another as a player does, by tapping through the
// menus: Play, one continue by video per run, the cash box by video, a refill
// by video when the balls run out, Play again. A run that was ended for going
// on too long is not continued (its time is up whatever happens). After the
// last of `runs` has reached its game-over screen it prints the table and the
// screens passed, and quits. A screen that stays up with nothing to tap and no
// video playing (a video closed before its reward) is tried again from the
// start, a few times, and then given up with an error, rather than waited on forever.

#include <optional>

#include "bot/MenuRoute.h"
#include "bot/RunLog.h"
#include "platform/app/Engine.h"
#include "bot/MenuPilot.h"

namespace velmo::bot {

class RunDriver {
 public:
  static constexpr double kPatienceSeconds = 10;
  static constexpr int kTriesPerScreen = 3;
  // A run ended for time is over whatever a video would do.
  static constexpr MenuPilot::Options kDeclining{.continueByVideo = false};

  RunDriver(platform::Engine& engine, const RunLog& log, std::optional<int> runs);

  bool active = false;

  // At the start of every frame, before the input step.
  void OnFrameStart();

  const MenuRoute& route() const { return route_; }

 private:
  // The run the menus now shown belong to: the start screen's belongs to the first.
  int MenuRun() const;
  // Counts a frame in which nothing moved the menus on; false once the bot gives up.
  bool Wait(bool progressed, double now);
  void Finish();

  platform::Engine& engine_;
  const RunLog& log_;
  std::optional<int> runs_;
  // Both see every frame of the menus, so each knows how long a screen has been up.
  MenuPilot goingOn_;
  MenuPilot timedOut_{kDeclining};
  MenuRoute route_;
  std::string_view waitingOn_;
  double waitingSince_ = 0;
  int tries_ = 0;
  int finished_ = 0;  // the last run that reached its game-over screen
  bool done_ = false;
};

}  // namespace velmo::bot
