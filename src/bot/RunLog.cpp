#include "bot/RunLog.h"

#include <algorithm>

#include "ball/BallController.h"
#include "track/HandleSpawnAndSpeed.h"

namespace velmo::bot {
namespace {

using State = GameManager::State;

// The run's box pays cash percent of its amount.
int32_t CentsWon(const GameManager& gm) {
  const int32_t box = gm.CashRewardCount();
  return box > 0 ? static_cast<int32_t>(static_cast<int64_t>(box) * gm.CollectCashCount() / 100) : 0;
}

// The name of the piece that `part` belongs to: its ancestor placed by the
// spawner, or its topmost one for a piece placed apart (the start piece).
std::string PieceKind(const platform::Object* part) {
  if (!part) return "none";
  const HandleSpawnAndSpeed* track = HandleSpawnAndSpeed::Instance();
  const platform::Object* spawner = track ? &track->object() : nullptr;
  while (part->parent() && part->parent() != spawner) part = part->parent();
  return part->name();
}

}  // namespace

RunLog::RunLog(platform::Engine& engine, double maxRunSeconds) : engine_(engine), maxRunSeconds_(maxRunSeconds) {
  ends_.reserve(64);
}

void RunLog::OnFrameEnd() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (watched_.get() != gm) {
    // Every run has a scene load of its own; its continue stays in it.
    watched_ = gm;
    last_ = State::Menu;
    started_ = false;
    played_ = 0;
  }
  const State now = gm->state();
  if (now == State::Playing && !started_) {
    started_ = true;
    ++run_;
  }
  if (now == State::Playing) played_ += engine_.clock().deltaTimeExact();
  // A ball put back by a continue can end again within the frame that frees it,
  // so an end counts from any phase but an end's own.
  const bool ending = now == State::Falling || now == State::Finish;
  if (started_ && ending && last_ != State::Falling && last_ != State::Finish)
    Record(*gm, now == State::Falling ? "Falling" : "Finish");
  else if (now == State::Playing && played_ > maxRunSeconds_) {
    Record(*gm, "Timeout");
    // The run is over where it stands: a ball rolling on would fall and end it again.
    if (BallController* ball = gm->Ball.get()) ball->Stop();
    gm->GameOver();
  }
  last_ = gm->state();
}

void RunLog::Record(const GameManager& gm, std::string_view end) {
  RunEnd e{run_, gm.ballDistance(), gm.CollectDiamondCount(), CentsWon(gm), gm.PlayedTime(), end,
           std::max(gm.currentLevel(), 1), "none"};
  if (const BallController* ball = gm.Ball.get())
    e.piece = PieceKind(end == "Timeout" ? ball->blockPath.get() : ball->endedBy.get());
  ends_.push_back(e);
  engine_.telemetry().Record("run", e.TraceMembers());
}

}  // namespace velmo::bot
