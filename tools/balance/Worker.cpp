#include "balance/Worker.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "HeadlessGame.h"
#include "balance/RunRecords.h"
#include "core/PlayerData.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/runner/trace/TraceWriter.h"
#include "track/HandleSpawnAndSpeed.h"

namespace velmo::balance {
namespace {

float Distance2(platform::Vec3 a, platform::Vec3 b) {
  const platform::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The live piece whose middle (from its start to its "End") is nearest to where the ball is.
std::string PieceAt(platform::Vec3 at) {
  const HandleSpawnAndSpeed* track = HandleSpawnAndSpeed::Instance();
  if (!track) return "none";
  std::string nearest = "none";
  float best = std::numeric_limits<float>::max();
  for (const platform::Object* piece : track->object().children()) {
    platform::Vec3 middle = piece->transform().position();
    if (const platform::Object* end = piece->FindChild("End")) {
      const platform::Vec3 e = end->transform().position();
      middle = {(middle.x + e.x) / 2, (middle.y + e.y) / 2, (middle.z + e.z) / 2};
    }
    if (const float d = Distance2(at, middle); d < best) {
      best = d;
      nearest = piece->name();
    }
  }
  return nearest;
}

// Follows the run log and the store frame by frame.
class Observer {
 public:
  Observer(PlayerRecords& records, platform::Engine& engine, const bot::RunLog& log)
      : records_(records), engine_(engine), log_(log), balls_(PlayerData::BallCount()) {}

  void AfterFrame() {
    if (log_.run() != current_.run) {
      Close();
      current_ = RunRecord{log_.run()};
    }
    const int32_t balls = PlayerData::BallCount();
    if (balls < balls_) current_.ballsSpent += balls_ - balls;
    if (balls > balls_) current_.ballsRefilled += balls - balls_;
    balls_ = balls;
    // A crash takes the ball away; where it was last seen is where it ended.
    if (const platform::Object* ball = engine_.scene().Find("Ball")) ballAt_ = ball->transform().position();
    for (; seen_ < log_.ends().size(); ++seen_) {
      const bot::RunEnd& e = log_.ends()[seen_];
      const HandleSpawnAndSpeed* track = HandleSpawnAndSpeed::Instance();
      records_.ends.push_back({e.run, e.distance, e.gems, e.cash, e.time, std::string(e.end),
                               track ? track->levelToMark() : 0, PieceAt(ballAt_)});
    }
  }

  void Close() {
    if (current_.run == 0) return;
    current_.balance = PlayerData::CashCount();
    if (auto* prefs = engine_.service<platform::PrefsStore>()) current_.ceiling = prefs->GetInt("MaxCashCount", 0);
    records_.runs.push_back(current_);
  }

 private:
  PlayerRecords& records_;
  platform::Engine& engine_;
  const bot::RunLog& log_;
  RunRecord current_;
  int32_t balls_;
  platform::Vec3 ballAt_{};
  size_t seen_ = 0;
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
  const auto mode = o.steering == Steering::Bot ? bot::AutoplayBot::Mode::LookAhead : bot::AutoplayBot::Mode::Random;

  PlayerRecords records{o.seed, o.steering, {}, {}};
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
    observer.Close();
    if (!engine.quitRequested()) {
      std::fprintf(stderr, "seed %llu (%s): the runs did not finish within %llu frames\n",
                   static_cast<unsigned long long>(o.seed), std::string(SteeringName(o.steering)).c_str(),
                   static_cast<unsigned long long>(frameLimit));
      return 1;
    }
  }
  trace.Flush();
  WriteRecords((folder / "runs.jsonl").string(), records);
  return 0;
}

}  // namespace velmo::balance
