#pragma once
// The autoplay player: while a run is played it looks at the track ahead,
// picks a lane and steers there through the pointer, never touching the ball.
// The random player steers to a random lane now and then instead, as a
// yardstick for what looking ahead is worth; it draws its lanes from the
// engine's random source, so --seed fixes them too. The idle player never
// steers: where its runs end is where the track first asks for a dodge.

#include "bot/LanePlanner.h"
#include "bot/PointerSteer.h"
#include "bot/TrackView.h"
#include "platform/app/Engine.h"

namespace velmo::bot {

class AutoplayBot {
 public:
  enum class Mode { LookAhead, Random, Idle };
  static constexpr int kFramesPerLook = 3;
  // The approach to the aimed lane: per second squared per unit off, per second per unit/s.
  static constexpr float kStiffness = 150;
  static constexpr float kDamping = 24;
  static constexpr double kRandomLaneSeconds = 0.75;

  AutoplayBot(platform::Engine& engine, Mode mode);

  bool enabled = false;

  // At the start of every frame, before the input step.
  void OnFrameStart();
  // Lifts the bot's finger, if it is down.
  void Release() { steer_.Release(); }

 private:
  void PickLane(const BallState& ball);

  platform::Engine& engine_;
  Mode mode_;
  TrackView view_;
  LanePlanner planner_;
  PointerSteer steer_;
  float aim_ = 0;
  int framesToLook_ = 0;
  double nextRandomLane_ = 0;
};

}  // namespace velmo::bot
