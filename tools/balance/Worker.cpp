/*
 * Plays one player's runs in a headless game and records them. RunWorker sets up the game, a trace
 * listener and an Observer, then alternates one engine frame with one AfterFrame until the engine
 * asks to quit or a frame limit is hit. The Observer compares the run log, ball count and play
 * time with what it saw the frame before, and fills the PlayerRecords that are written at the end.
 */
#include "balance/Worker.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "HeadlessGame.h"
#include "balance/RunRecords.h"
#include "ball/BallController.h"
#include "core/GameManager.h"
#include "core/PlayerData.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runner/trace/TraceWriter.h"
#include "track/HandleSpawnAndSpeed.h"

namespace velmo::balance {
namespace {

// Play time is cut into stretches of this many seconds for the ball's speed.
constexpr int kSpeedStretch = 15;

// Follows the run log and the store frame by frame.
class Observer {
 public:
  Observer(PlayerRecords& records, platform::Engine& engine, const bot::RunLog& log)
      : records_(records), engine_(engine), log_(log), balls_(PlayerData::BallCount()) {}

  void AfterFrame() {
    // The old run is filed before balls are compared, so a change seen in this frame counts for
    // the new run. The first time, current_.run is still 0 and Close files nothing.
    if (log_.run() != current_.run) {
      Close();
      current_ = RunRecord{log_.run()};
    }
    const int32_t balls = PlayerData::BallCount();
    // Only the net change per frame is seen: from 5 to 4 is one spent, from 4 to 5 one refilled.
    if (balls < balls_) current_.ballsSpent += balls_ - balls;
    if (balls > balls_) current_.ballsRefilled += balls - balls_;
    balls_ = balls;
    SampleSpeed();
    for (; seen_ < log_.ends().size(); ++seen_) {
      const bot::RunEnd& e = log_.ends()[seen_];
      const HandleSpawnAndSpeed* track = HandleSpawnAndSpeed::Instance();
      // The wave is read from the live track rather than the log entry, so ends must be collected
      // in the frame they appear. Without a track it is 0.
      records_.ends.push_back({e.run, e.distance, e.gems, e.cash, e.time, std::string(e.end),
                               track ? track->levelToMark() : 0, e.level, e.piece});
    }
  }

  // Does not reset current_, so a second call for the same run would file it twice; AfterFrame
  // replaces the record right after calling.
  void Close() {
    if (current_.run == 0) return;
    current_.balance = PlayerData::CashCount();
    if (auto* prefs = engine_.service<platform::PrefsStore>()) current_.ceiling = prefs->GetInt("MaxCashCount", 0);
    records_.runs.push_back(current_);
  }

 private:
  // Adds up the ball's speed over every frame of play and closes a stretch
  // each time the play time passes its end.
  void SampleSpeed() {
    const GameManager* gm = GameManager::Instance();
    const BallController* ball = gm ? gm->Ball.get() : nullptr;
    if (!ball || gm->state() != GameManager::State::Playing) return;
    // A new run drops the unfinished stretch of the last one: 40 s of play leave records at 15 and
    // 30, and none for the final 10 s.
    if (stretch_.run != log_.run()) {
      stretch_ = {log_.run(), kSpeedStretch, 0, 0};
      stretchFrames_ = 0;
      stretchFrom_ = gm->ballDistance();
    }
    stretch_.speed += ball->speed;
    ++stretchFrames_;
    if (gm->PlayedTime() < static_cast<float>(stretch_.until)) return;
    stretch_.speed /= stretchFrames_;
    // Divided by the nominal length, not the exact time: 300 units gained give a pace of 20.
    stretch_.pace = static_cast<double>(gm->ballDistance() - stretchFrom_) / kSpeedStretch;
    records_.speeds.push_back(stretch_);
    stretch_ = {stretch_.run, stretch_.until + kSpeedStretch, 0, 0};
    stretchFrames_ = 0;
    stretchFrom_ = gm->ballDistance();
  }

  PlayerRecords& records_;
  platform::Engine& engine_;
  const bot::RunLog& log_;
  RunRecord current_;
  int32_t balls_;
  size_t seen_ = 0;
  SpeedRecord stretch_;
  int stretchFrames_ = 0;
  int32_t stretchFrom_ = 0;
};

}  // namespace

int RunWorker(const BalanceOptions& o) {
  const std::filesystem::path folder(o.folder);
  std::filesystem::create_directories(folder);
  platform::runner::RunOptions options;
  options.headless = true;
  options.autoplay = true;
  options.runs = o.runs;
  options.seed = o.seed;
  options.date = platform::LocalDateTime{2026, 1, 1, 12, 0, 0};
  options.maxRunSeconds = o.maxRunSeconds;
  // The cash layer is part of the economy under study.
  options.attribution = platform::runner::Attribution::NonOrganic;
  const auto mode = o.steering == Steering::Bot      ? bot::AutoplayBot::Mode::LookAhead
                    : o.steering == Steering::Random ? bot::AutoplayBot::Mode::Random
                                                     : bot::AutoplayBot::Mode::Idle;

  PlayerRecords records{o.seed, o.steering, {}, {}, {}};
  // Declared outside the block so that it outlives the game it listens to.
  platform::runner::TraceWriter trace((folder / "trace.jsonl").string());
  {
    HeadlessGame game(options, (folder / "prefs.db").string(), mode);
    platform::Engine& engine = game.engine();
    trace.Listen(engine, engine.service<platform::PrefsStore>());
    Observer observer(records, engine, game.autoplay().log());
    // Far past what the runs can take, so a stuck game ends rather than hangs.
    const uint64_t frameLimit = static_cast<uint64_t>(o.runs) * static_cast<uint64_t>(std::ceil(o.maxRunSeconds + 120)) * 2 * 60;
    while (!engine.quitRequested() && engine.clock().frameCount() < frameLimit) {
      engine.RunFrame();
      observer.AfterFrame();
    }
    // No later run follows to make AfterFrame file the last one.
    observer.Close();
    if (!engine.quitRequested()) {
      std::fprintf(stderr, "seed %llu (%s): the runs did not finish within %llu frames\n",
                   static_cast<unsigned long long>(o.seed), std::string(SteeringName(o.steering)).c_str(),
                   static_cast<unsigned long long>(frameLimit));
      // Leaves before runs.jsonl is written; the nonzero status makes the orchestrator stop and
      // print this worker's stderr.
      return 1;
    }
  }
  trace.Flush();
  WriteRecords((folder / "runs.jsonl").string(), records);
  return 0;
}

}  // namespace velmo::balance
