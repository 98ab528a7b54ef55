/*
 * Passes the game's advert requests on to CrossAndroidMgr and keeps no state itself: the pending
 * reward and the showing flag are static members there, which the host's callbacks also change.
 */
#include "host/AdMgr.h"

#include <utility>

#include "host/CrossAndroidMgr.h"

namespace velmo {

void AdMgr::ShowVideoAdv(RewardAction action) {
  // Stored first, so it is in place however soon the host answers.
  CrossAndroidMgr::VideoAction = std::move(action);
  CrossAndroidMgr::ShowRewardBasedVideo();
}

void AdMgr::ShowNext() { CrossAndroidMgr::ShowInterstitialNext(); }

void AdMgr::ShowAfterReward() { CrossAndroidMgr::ShowInterstitialAfterReward(); }

void AdMgr::CloseVideoAdv() {
  // Cleared without waiting for the host, so VideoShowing() is false at once.
  CrossAndroidMgr::videoShowing = false;
  CrossAndroidMgr::ReqHideLoadingRewardVideoWindow();
}

bool AdMgr::VideoShowing() { return CrossAndroidMgr::videoShowing; }

bool AdMgr::ShowBanner() {
  if (CrossAndroidMgr::CanShowBanner()) return false;
  CrossAndroidMgr::ShowBanner();
  return true;
}

void AdMgr::HideBanner() { CrossAndroidMgr::HideBanner(); }

}  // namespace velmo
