/*
 * Answers the game's Java calls in process and plays the host's part in attribution and rewarded
 * videos. Call validates, journals and answers a request, or starts or drops a video; Advance then
 * runs the posted work and sends the messages that have fallen due. Both share the video state and
 * the time last given to Advance, so delays only elapse while Advance is being called.
 */
#include "desktop/DesktopActivity.h"

#include <utility>

#include "platform/java/HostMessages.h"

namespace velmo::host {

using platform::InProcessResult;
using platform::JavaBridge;
using platform::JavaError;

DesktopActivity::DesktopActivity(std::shared_ptr<platform::HostInbox> inbox, DesktopHostOptions options,
                                 double startTime)
    : inbox_(std::move(inbox)),
      options_(std::move(options)),
      attributionAt_(startTime + kAttributionDelay),
      now_(startTime) {}

namespace {

// Every host method the activity has, with its Java descriptor.
constexpr std::pair<std::string_view, std::string_view> kMethods[] = {
    {"getVersionInfo", "()Ljava/lang/String;"},
    {"getAndroidID", "()Ljava/lang/String;"},
    {"crossLevel", "(II)V"},
    {"useHint", "()V"},
    {"canShowBannerAd", "()Z"},
    {"showBanner", "()V"},
    {"hideBanner", "()V"},
    {"showInterstitial", "(I)V"},
    {"showRewardBasedVideo", "()V"},
    {"hideLoadingRewardVideoWindow", "()V"},
    {"LogEvent", "(Ljava/lang/String;Ljava/lang/String;)V"},
};

}  // namespace

InProcessResult DesktopActivity::Call(std::string_view method, std::string_view signature, JavaBridge::Args args) {
  // Handled ahead of the method table, so posted work is not journaled; it waits in the queue for
  // Advance.
  if (method == "runOnUiThread" && signature == "(Ljava/lang/Runnable;)V") {
    posted_.push_back(std::get<platform::JavaRunnable>(args[0]));
    return {};
  }
  bool known = false;
  for (const auto& [name, sig] : kMethods) known = known || (name == method && sig == signature);
  // Name and descriptor must both match one table entry. Throwing before Journal keeps refused
  // calls out of the journal.
  if (!known) throw JavaError("java.lang.NoSuchMethodError: " + std::string(method) + std::string(signature));
  Journal(method, args);
  if (method == "getVersionInfo") return std::optional<std::string>(options_.versionInfo);
  if (method == "getAndroidID") return std::optional<std::string>(options_.androidId);
  // The desktop has no banner slot.
  if (method == "canShowBannerAd") return false;
  if (method == "showRewardBasedVideo") ShowRewardBasedVideo();
  if (method == "hideLoadingRewardVideoWindow") CloseVideo();
  return {};
}

void DesktopActivity::Advance(double now) {
  now_ = now;
  // Only what was posted before this frame: a runnable that posts again waits a frame, as on a UI thread.
  for (size_t n = posted_.size(); n > 0; --n) {
    // Taken off the queue before it runs, so a runnable that throws is not run again and one that
    // posts more work only appends behind it.
    platform::JavaRunnable run = std::move(posted_.front());
    posted_.pop_front();
    try {
      run();
    } catch (...) {
      // As on a phone's UI thread, the posted work's failure goes no further.
    }
  }
  if (!attributionSent_ && now >= attributionAt_) {
    attributionSent_ = true;
    switch (options_.attribution) {
      case Attribution::Organic: Send("OnAppsFlyerReturnStatus", "0"); break;
      case Attribution::NonOrganic:
        Send("OnAppsFlyerReturnStatus", "1");
        Send("OnAppsFlyerReturnAdSet", "desktop");
        break;
      case Attribution::Error: Send("OnAppsFlyerReturnStatus", "-1"); break;
    }
  }
  // Playing is timed from the loading deadline, not from this frame. With loading due at 10 and
  // videoSeconds 5, playing ends at 15; a first late frame at 16 sends both messages in one call,
  // in order.
  if (video_ && now >= video_->until) {
    if (video_->stage == VideoStage::Loading) {
      Send("HideLoadingRewardVideoWindow", "0");
      video_ = Video{VideoStage::Playing, video_->until + options_.videoSeconds};
    }
    if (video_->stage == VideoStage::Playing && now >= video_->until) {
      video_.reset();
      Send("WatchRewardVideoComplete", "0");
    }
  }
}

void DesktopActivity::ShowRewardBasedVideo() {
  // A request made while a video is loading or playing is ignored, so its deadline stays put.
  if (video_) return;
  Send("ShowLoadingRewardVideoWindow", "0");
  video_ = Video{VideoStage::Loading, now_ + kVideoLoading};
}

// Dropping the video first means no WatchRewardVideoComplete follows for it.
void DesktopActivity::CloseAd() {
  video_.reset();
  Send("RewardVideoClosed", "0");
}

void DesktopActivity::CloseVideo() {
  video_.reset();
  Send("HideLoadingRewardVideoWindow", "0");
}

void DesktopActivity::Send(const char* method, const char* arg) {
  inbox_->Post(platform::HostMessages::kGameBridgeObject, method, arg);
}

// Arguments are joined by commas: crossLevel with 3 and 1 becomes "crossLevel(3,1)". One that is
// neither an int32_t nor a string leaves its place blank.
void DesktopActivity::Journal(std::string_view method, JavaBridge::Args args) {
  std::string line = std::string(method) + "(";
  for (size_t i = 0; i < args.size(); ++i) {
    if (i > 0) line += ',';
    if (auto* n = std::get_if<int32_t>(&args[i]))
      line += std::to_string(*n);
    else if (auto* s = std::get_if<std::string>(&args[i]))
      line += *s;
  }
  journal_.push_back(line + ")");
  if (journal_.size() > kJournalLimit) journal_.pop_front();
}

// Hands over the calls oldest first and empties the journal, so each is returned once.
std::vector<std::string> DesktopActivity::TakeCalls() {
  std::vector<std::string> calls(journal_.begin(), journal_.end());
  journal_.clear();
  return calls;
}

}  // namespace velmo::host
