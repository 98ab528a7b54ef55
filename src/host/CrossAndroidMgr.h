#pragma once
// The one component that talks to the host activity. Outgoing calls are posted
// to the activity's UI thread with "runOnUiThread" and never waited for;
// callbacks arrive as host messages to this object, between frames.
//
// It lives for the whole process (SingletonMono); its state is static and,
// like the rest of the game's process state, starts fresh with each engine.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/SingletonMono.h"
#include "host/RewardAction.h"
#include "platform/java/HostMessageReceiver.h"
#include "platform/java/JavaValue.h"

namespace velmo {

class CrossAndroidMgr : public SingletonMono<CrossAndroidMgr>, public platform::HostMessageReceiver {
 public:
  static constexpr std::string_view kActivityClass = "sdks.SdkActivity";

  static bool inited;
  static platform::JavaRef curActivity;
  // The reward of the last rewarded-video request. It is taken as it runs, so
  // one completed video pays one reward.
  static RewardAction VideoAction;
  // A rewarded video was asked of the host and has neither completed nor been
  // closed (by the advert's close button, or the game hiding its loading window).
  static bool videoShowing;

  void OnSetUp() override;

  // Outgoing calls.
  void GetVersionInfo();
  void GetAndroidID();
  static void CrossLevel(int32_t world, int32_t level);
  static void UseHint();
  // Asks the activity directly, on the main thread: the answer is needed at
  // once. A failure, or an unreachable host, answers false.
  static bool CanShowBanner();
  static void ShowBanner();
  static void HideBanner();
  static void ShowInterstitial(int32_t pos);
  static void ShowInterstitialNext();
  static void ShowInterstitialAfterReward();
  static void ShowRewardBasedVideo();
  static void ReqHideLoadingRewardVideoWindow();
  static void TraceEvent(const std::string& eventName, const std::string& eventContent);

  static void Init();
  static bool CanInvoke();

  // Callbacks from the host.
  void WatchRewardVideoComplete(std::string_view returnCode);
  void ShowLoadingRewardVideoWindow(std::string_view returnCode);
  void HideLoadingRewardVideoWindow(std::string_view returnCode);
  // The player closed the video before it completed: no reward comes.
  void RewardVideoClosed(std::string_view returnCode);
  void OnAppsFlyerReturnStatus(std::string_view returnCode);
  void OnAppsFlyerReturnAdSet(std::string_view adSet);

  bool OnHostMessage(std::string_view method, std::string_view arg) override;
};

}  // namespace velmo
