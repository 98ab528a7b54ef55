#pragma once
// The game's advert requests, turned into host calls.

#include "host/RewardAction.h"

namespace velmo {

class AdMgr {
 public:
  // Holds action as the reward (replacing an earlier one), then asks for the video.
  static void ShowVideoAdv(RewardAction action);
  static void ShowNext();
  static void ShowAfterReward();
  // The game closes the video it asked for (its loading window): no reward comes.
  static void CloseVideoAdv();
  // A rewarded video asked for is on the way or playing: the game is behind it.
  static bool VideoShowing();
  // True when a banner was requested: only when the host says it cannot show one.
  static bool ShowBanner();
  static void HideBanner();
};

}  // namespace velmo
