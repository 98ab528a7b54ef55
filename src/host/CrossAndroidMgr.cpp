/*
 * Carries calls both ways between the game and the Android activity. Outgoing calls first pass
 * CanInvoke(), which looks the activity up once through Init(), and without an activity they do
 * nothing. Incoming messages enter at OnHostMessage, which picks the callback by name. Both
 * directions share the pending reward and the showing flag: a video request sets the flag, and a
 * completion or closing message clears it.
 */
#include "host/CrossAndroidMgr.h"

#include <charconv>
#include <utility>
#include <vector>

#include "core/GameStateData.h"
#include "host/HostCall.h"
#include "host/VideoLoadingView.h"
#include "platform/app/Engine.h"

namespace velmo {

bool CrossAndroidMgr::inited = false;
platform::JavaRef CrossAndroidMgr::curActivity;
RewardAction CrossAndroidMgr::VideoAction;
bool CrossAndroidMgr::videoShowing = false;

namespace {

// Clearing inited along with the activity makes the next CanInvoke() look the activity up afresh
// for the new engine.
[[maybe_unused]] const bool kResetsWithEachEngine = [] {
  platform::Engine::ResetWithEachEngine([] {
    CrossAndroidMgr::inited = false;
    CrossAndroidMgr::curActivity = {};
    CrossAndroidMgr::VideoAction = {};
    CrossAndroidMgr::videoShowing = false;
  });
  return true;
}();

// "1.2.0_34" -> {"1.2.0", "34"}; empty parts are kept.
std::vector<std::string> SplitAtUnderscores(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = text.find('_', start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  // Adds what follows the last underscore, or the whole text when there is none, so the result has
  // at least one element. GetVersionInfo relies on that when it reads parts[0].
  parts.push_back(text.substr(start));
  return parts;
}

// A decimal integer with an optional sign and surrounding white space.
std::optional<int32_t> ParseStatus(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  size_t first = text.find_first_not_of(kSpace);
  // Text of white space alone must stop here, because substr with npos as its start would throw.
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpace) - first + 1);
  // std::from_chars accepts a leading minus but no plus, so the plus is removed by hand. The check
  // for a following minus keeps "+-5" from being read as -5.
  if (text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || text.front() == '-') return std::nullopt;
  }
  int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end must be reached as well: "12x" parses as 12 but stops at the x and is refused. A
  // number too large for int32_t sets the error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void ForwardToVideoLoadingView(void (VideoLoadingView::*operation)()) {
  platform::Engine* engine = platform::Engine::Current();
  // The message is dropped when the scene has no such view.
  if (auto* view = engine->scene().FindObjectOfType<VideoLoadingView>()) (view->*operation)();
}

}  // namespace

void CrossAndroidMgr::OnSetUp() {
  // Once per process: a duplicate that a reloaded scene brings is destroyed before its set-up.
  GetVersionInfo();
}

void CrossAndroidMgr::Init() {
  // Set before the look-up, so that after a failure CanInvoke() does not search and log the
  // warning again on each call.
  inited = true;
  platform::JavaBridge* bridge = hostcall::Bridge();
  if (!bridge) return;
  platform::JavaRef activityClass = bridge->FindClass(kActivityClass);
  if (activityClass) curActivity = bridge->GetStaticObjectField(activityClass, "currentActivity");
  if (curActivity) return;
  const std::string why = activityClass ? std::string(kActivityClass) + ".currentActivity is missing or null"
                                        : "there is no class " + std::string(kActivityClass);
  platform::Engine::Current()->log().Warning("the host is unreachable (" + why +
                                             "): adverts, rewards and events are skipped for this run");
}

bool CrossAndroidMgr::CanInvoke() {
  if (!inited) Init();
  return static_cast<bool>(curActivity) && hostcall::Bridge() != nullptr;
}

void CrossAndroidMgr::GetVersionInfo() {
  if (!CanInvoke()) return;
  // The callback captures nothing, so it does not depend on this component still existing when the
  // answer arrives.
  hostcall::PostString(curActivity, "getVersionInfo", [](const std::string& answer) {
    std::vector<std::string> parts = SplitAtUnderscores(answer);
    GameStateData::VersionName(parts[0]);
    // An answer without an underscore, such as "1.2.0", changes the name and leaves the code as it
    // was.
    if (parts.size() > 1) GameStateData::VersionCode(parts[1]);
  });
}

void CrossAndroidMgr::GetAndroidID() {
  if (!CanInvoke()) return;
  hostcall::PostString(curActivity, "getAndroidID", [](const std::string& answer) { GameStateData::AndroidID(answer); });
}

void CrossAndroidMgr::CrossLevel(int32_t world, int32_t level) {
  if (CanInvoke()) hostcall::PostVoid(curActivity, "crossLevel", {world, level});
}

void CrossAndroidMgr::UseHint() {
  if (CanInvoke()) hostcall::PostVoid(curActivity, "useHint");
}

bool CrossAndroidMgr::CanShowBanner() {
  if (!CanInvoke()) return false;
  hostcall::Record("canShowBannerAd", {});
  // A Java exception gives the same answer as an unreachable host.
  try {
    return hostcall::Bridge()->CallBoolean(curActivity, "canShowBannerAd");
  } catch (const platform::JavaError&) {
    return false;
  }
}

void CrossAndroidMgr::ShowBanner() {
  if (CanInvoke()) hostcall::PostVoid(curActivity, "showBanner");
}

void CrossAndroidMgr::HideBanner() {
  if (CanInvoke()) hostcall::PostVoid(curActivity, "hideBanner");
}

void CrossAndroidMgr::ShowInterstitial(int32_t pos) {
  if (CanInvoke()) hostcall::PostVoid(curActivity, "showInterstitial", {pos});
}

void CrossAndroidMgr::ShowInterstitialNext() { ShowInterstitial(1); }

void CrossAndroidMgr::ShowInterstitialAfterReward() { ShowInterstitial(3); }

void CrossAndroidMgr::ShowRewardBasedVideo() {
  if (!CanInvoke()) return;
  hostcall::PostVoid(curActivity, "showRewardBasedVideo");
  // Not reached when the host is unreachable, so AdMgr::VideoShowing() does not report a video
  // that was never requested.
  videoShowing = true;
}

void CrossAndroidMgr::ReqHideLoadingRewardVideoWindow() {
  if (CanInvoke()) hostcall::PostVoid(curActivity, "hideLoadingRewardVideoWindow");
}

void CrossAndroidMgr::TraceEvent(const std::string& eventName, const std::string& eventContent) {
  if (!CanInvoke()) return;
  hostcall::PostVoid(curActivity, "LogEvent", {eventName, eventContent});
  // Telemetry records the event only after it was handed to the host; the early return above skips
  // both. Quote is applied to both texts because they are spliced into a JSON fragment.
  platform::Engine::Current()->telemetry().Record(
      "event", "\"name\":" + platform::Telemetry::Quote(eventName) +
                   ",\"payload\":" + platform::Telemetry::Quote(eventContent));
}

void CrossAndroidMgr::WatchRewardVideoComplete(std::string_view) {
  videoShowing = false;
  // The action is taken out before it runs. A second completion message then finds it empty, and a
  // new action that Run() may store for a further video is not wiped afterwards.
  RewardAction action = std::exchange(VideoAction, RewardAction());
  if (action && !action.Run())
    engine().log().Info("rewarded video completed after its screen was gone: no reward");
}

void CrossAndroidMgr::ShowLoadingRewardVideoWindow(std::string_view) {
  ForwardToVideoLoadingView(&VideoLoadingView::ShowVideoLoading);
}

void CrossAndroidMgr::HideLoadingRewardVideoWindow(std::string_view) {
  ForwardToVideoLoadingView(&VideoLoadingView::HideVideoLoading);
}

// Only the flag changes: the stored action stays, so a completion message that arrives after the
// closing one still runs it.
void CrossAndroidMgr::RewardVideoClosed(std::string_view) { videoShowing = false; }

void CrossAndroidMgr::OnAppsFlyerReturnStatus(std::string_view returnCode) {
  std::optional<int32_t> status = ParseStatus(returnCode);
  if (!status) {
    // A status that cannot be parsed leaves the earlier one in place.
    engine().log().Warning("OnAppsFlyerReturnStatus ignored: \"" + std::string(returnCode) +
                           "\" is not a decimal integer");
    return;
  }
  GameStateData::AfStatus(static_cast<AFStatus>(*status));
}

// Does nothing with its argument, but its row in the table makes OnHostMessage report the message
// as handled.
void CrossAndroidMgr::OnAppsFlyerReturnAdSet(std::string_view) {}

bool CrossAndroidMgr::OnHostMessage(std::string_view method, std::string_view arg) {
  using Callback = void (CrossAndroidMgr::*)(std::string_view);
  // Names are compared exactly, including case, so each must be spelled as the host sends it. A
  // new host message needs a row here to be delivered.
  static constexpr std::pair<std::string_view, Callback> kCallbacks[] = {
      {"WatchRewardVideoComplete", &CrossAndroidMgr::WatchRewardVideoComplete},
      {"ShowLoadingRewardVideoWindow", &CrossAndroidMgr::ShowLoadingRewardVideoWindow},
      {"HideLoadingRewardVideoWindow", &CrossAndroidMgr::HideLoadingRewardVideoWindow},
      {"RewardVideoClosed", &CrossAndroidMgr::RewardVideoClosed},
      {"OnAppsFlyerReturnStatus", &CrossAndroidMgr::OnAppsFlyerReturnStatus},
      {"OnAppsFlyerReturnAdSet", &CrossAndroidMgr::OnAppsFlyerReturnAdSet},
  };
  for (const auto& [name, callback] : kCallbacks)
    if (name == method) {
      (this->*callback)(arg);
      return true;
    }
  // Tells the caller that no callback has this name.
  return false;
}

}  // namespace velmo
