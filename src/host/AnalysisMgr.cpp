/*
 * Sends the game's analytics events through CrossAndroidMgr::TraceEvent, with the payload texts
 * built in AnalysisPayloads. GameStart is subscribed to the Analytics slot by a static initialiser
 * and runs when the phase table tells runStarted.
 */
#include "host/AnalysisMgr.h"

#include "core/GameManager.h"
#include "core/PhaseOrder.h"
#include "host/AnalysisPayloads.h"
#include "host/CrossAndroidMgr.h"

namespace velmo {
namespace {

[[maybe_unused]] const bool kSubscribed = [] {
  // firstFrameEnded stays null, which TellSubscribers skips.
  SubscribeToPhases(PhaseOrder::Analytics, {.runStarted = &AnalysisMgr::GameStart});
  return true;
}();

}  // namespace

void AnalysisMgr::GameStart() { CrossAndroidMgr::TraceEvent("velmo_game_start", ""); }

void AnalysisMgr::GameEnd() {
  GameManager* game = GameManager::Instance();
  RunCounters run;
  // Without a GameManager the counters keep their defaults and the event is still sent.
  if (game) {
    run.ballDistance = game->ballDistance();
    run.CollectDiamondCount = game->CollectDiamondCount();
    // The box is copied, so the payload does not depend on the game's own object.
    if (game->cashBox) run.cashBox = *game->cashBox;
    run.CollectCashCount = game->CollectCashCount();
    run.PlayedTime = game->PlayedTime();
  }
  CrossAndroidMgr::TraceEvent("velmo_game_end", GameEndPayload(run));
}

void AnalysisMgr::UseRevive() { CrossAndroidMgr::TraceEvent("velmo_game_revive", ""); }

void AnalysisMgr::VideoReward(VideoRewardType rewardType) {
  CrossAndroidMgr::TraceEvent("velmo_video_reward", VideoRewardPayload(rewardType));
}

void AnalysisMgr::LuckWallet() { CrossAndroidMgr::TraceEvent("velmo_luck_wallet", ""); }

void AnalysisMgr::LuckBox() { CrossAndroidMgr::TraceEvent("velmo_luck_box", ""); }

void AnalysisMgr::LuckBalance(int32_t cashCount) {
  CrossAndroidMgr::TraceEvent("velmo_luck_balance", LuckBalancePayload(cashCount));
}

}  // namespace velmo
