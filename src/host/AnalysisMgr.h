#pragma once
// The game's analytics events: each operation sends one event to the host
// (nothing when the host is unreachable).

#include <cstdint>

#include "core/GameStateData.h"

namespace velmo {

class AnalysisMgr {
 public:
  static void GameStart();
  // Reads the run's counters from GameManager::Instance().
  static void GameEnd();
  static void UseRevive();
  static void VideoReward(VideoRewardType rewardType);
  static void LuckWallet();
  static void LuckBox();
  static void LuckBalance(int32_t cashCount);
};

}  // namespace velmo
