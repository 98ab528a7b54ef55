#pragma once
// Values that live for the whole process and survive scene loads without being
// stored, plus the install's attribution status (which is stored, through
// PlayerData) and its change notification.

#include <cstdint>
#include <string>

#include "core/Multicast.h"

namespace velmo {

// The install's attribution status as the host reports it.
enum class AFStatus : int32_t { Error = -1, Organic = 0, NonOrganic = 1 };

// What a completed rewarded video paid for.
enum class VideoRewardType : int32_t { Cash = 0, Respawn = 1, GainBall = 2 };

class GameStateData {
 public:
  // The next scene load starts a run during its start-up.
  static bool& restartAndStartGameImmediately;

  // Safe to set from the host's UI thread while the main thread reads.
  static std::string VersionName();
  static void VersionName(std::string value);
  static std::string VersionCode();
  static void VersionCode(std::string value);
  static std::string AndroidID();
  static void AndroidID(std::string value);

  // Raised after the stored status changed. A subscriber destroyed with its
  // scene removes itself first (Remove with the id Add returned).
  static Multicast& OnAFStatusChanged;

  // Scene loads in this process: 1 during the first scene.
  static int& curLevelIndex;

  // The stored status. Setting the value already stored does nothing;
  // any other value (even one outside the enumeration) is stored, then the
  // subscribers are told.
  static AFStatus AfStatus();
  static void AfStatus(AFStatus value);
  // Only NonOrganic counts; Error and unknown stored values are organic.
  static bool IsNonOrganic();
  // Headroom under the cash ceiling in cents (GameData::MaxCanGainCashCount).
  static int32_t CanGainCashCount();
};

}  // namespace velmo
