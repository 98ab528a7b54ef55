#pragma once
// Fixed tuning values, the deployment's links, and the cash-box economy: from
// the player's cash balance, how often a run carries a cash box, what it is
// worth and on which slot it shows. Only non-organic installs get boxes.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>

#include "core/CashBoxInfo.h"
#include "core/CashInfo.h"

namespace velmo {

class GameData {
 public:
  static constexpr int32_t rewardedGemWatchAd = 200;
  static constexpr int32_t showAdWhenGameoverTimes = 3;
  static constexpr float shieldCooldown = 30.0f;
  static constexpr float magnetCooldown = 30.0f;
  static constexpr float x2Cooldown = 30.0f;
  static constexpr float magnetDuration = 15.0f;
  static constexpr float x2Duration = 15.0f;
  static constexpr float shieldDuration = 15.0f;

  // Deployment links, all kept here.
  static constexpr std::string_view rateUsUsl = "market://details?id=com.velmo.runner";
  static constexpr std::string_view googlePlayUrl = "https://play.google.com/store/apps/details?id=com.velmo.runner";
  static constexpr std::string_view facebookUrl = "https://www.facebook.com/velmo.runner";
  static constexpr std::string_view privacyPolicyUrl = "https://velmo-runner.example.com/privacy-policy.html";
  static constexpr std::string_view termsOfServiceUrl = "https://velmo-runner.example.com/terms-of-service.html";

  static constexpr int32_t magnetPrice = 300;
  static constexpr int32_t shieldPrice = 500;
  static constexpr int32_t x2Price = 200;
  static constexpr float respawnTime = 5.0f;
  static constexpr int32_t respawnDiamondCost = 500;
  static constexpr int32_t originBallCount = 15;
  static constexpr int32_t watchVideoGainBallCount = 20;

  // Rolled boxes by level index (GameStateData::curLevelIndex), for the process.
  static std::map<int, std::shared_ptr<CashBoxInfo>>& ShowCashBoxDic;

  // Headroom under the cash ceiling, in cents: MaxCashCount - CashCount
  // (clamped to the int range should the stored values be extreme).
  static int32_t MaxCanGainCashCount();

  // The run's box; called once per run by GameManager::StartGame. Never null.
  static std::shared_ptr<CashBoxInfo> CalculateCashBoxInfo();

 private:
  // Keyed by the balance (cents) up to which a row applies, walked in this order.
  static constexpr std::array<std::pair<int32_t, CashInfo>, 3> cashInfoDict{{
      {500, CashInfo(3, 15, 31, 1, 1)},
      {700, CashInfo(5, 6, 14, 11, 21)},
      {980, CashInfo(5, 4, 9, 21, 31)},
  }};
  // The first run made while the install is non-organic.
  static constexpr CashInfo firstPlayCashInfo{1, 80, 121, 1, 6};
};

}  // namespace velmo
