/*
 * Builds the JSON texts that AnalysisMgr sends with its events. Numbers become text before they
 * are added, and cash amounts in hundredths go through Extentions::ToFloatString.
 */
#include "host/AnalysisPayloads.h"

#include <cmath>
#include <limits>

#include "core/Extentions.h"
#include "platform/json/JsonWriter.h"

namespace velmo {
namespace {

// Truncates toward zero into int32, saturating where the value lies outside it.
int32_t TruncateToInt32(double value) {
  // NaN would fail both range tests below and reach the cast, where its conversion is undefined.
  if (std::isnan(value)) return 0;
  value = std::trunc(value);
  if (value <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  if (value >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t RunCashHundredths(const CashBoxInfo& cashBox, int32_t collectCashCount) {
  if (cashBox.boxIndex < 1) return 0;
  // Widened: two 32-bit factors could overflow, and that must not wrap into a wrong amount.
  const int64_t product = int64_t{cashBox.cash} * collectCashCount;
  // A box of 250 with 50 percent collected gives 12500, and so 125 hundredths. The product passes
  // through float, so above 16777216 it may be rounded to a nearby float before the division.
  return TruncateToInt32(static_cast<double>(static_cast<float>(product)) / 100.0);
}

std::string GameEndPayload(const RunCounters& run) {
  platform::JsonObjectWriter json;
  json.Add("distance", std::to_string(run.ballDistance))
      .Add("gem", std::to_string(run.CollectDiamondCount))
      .Add("money", Extentions::ToFloatString(RunCashHundredths(run.cashBox, run.CollectCashCount)))
      .Add("usedtime", std::to_string(TruncateToInt32(run.PlayedTime)));
  return json.Dump();
}

std::string VideoRewardPayload(VideoRewardType rewardType) {
  platform::JsonObjectWriter json;
  switch (rewardType) {
    case VideoRewardType::Cash: json.Add("entry", "1"); break;
    case VideoRewardType::Respawn: json.Add("entry", "2"); break;
    case VideoRewardType::GainBall: json.Add("entry", "3"); break;
  }
  return json.Dump();
}

std::string LuckBalancePayload(int32_t cashCount) {
  platform::JsonObjectWriter json;
  json.Add("balance", Extentions::ToFloatString(cashCount));
  return json.Dump();
}

}  // namespace velmo
