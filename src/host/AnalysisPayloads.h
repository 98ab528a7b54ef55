#pragma once
// The texts of the analytics payloads: compact JSON objects whose members are
// all strings, in a fixed order.

#include <cstdint>
#include <string>

#include "core/CashBoxInfo.h"
#include "core/GameStateData.h"

namespace velmo {

struct RunCounters {
  int32_t ballDistance = 0;
  int32_t CollectDiamondCount = 0;
  CashBoxInfo cashBox;
  int32_t CollectCashCount = 0;
  float PlayedTime = 0;
};

// {"distance","gem","money","usedtime"}
std::string GameEndPayload(const RunCounters& run);
// {"entry"}, or {} for a value outside VideoRewardType
std::string VideoRewardPayload(VideoRewardType rewardType);
// {"balance"}
std::string LuckBalancePayload(int32_t cashCount);

// The run's cash in hundredths for "money": the box's amount times the cash
// percent collected, over 100, truncated; 0 without a box (boxIndex < 1).
int32_t RunCashHundredths(const CashBoxInfo& cashBox, int32_t collectCashCount);

}  // namespace velmo
