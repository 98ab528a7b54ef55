#pragma once
// The host activity played in C++ on the desktop, deterministic in game time:
// posted runnables run on the main thread at the start of the next frame (its
// stand-in for a UI thread), in post order; the attribution is reported 0.5 s
// after start; a rewarded video loads for 0.5 s, plays for videoSeconds and
// reports completion unless it is closed first (hideLoadingRewardVideoWindow,
// or the advert's close button while it plays, which reports RewardVideoClosed).

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/java/HostInbox.h"
#include "platform/java/inprocess/InProcessBridge.h"
#include "version/BuildVersion.h"

namespace velmo::host {

enum class Attribution { Organic, NonOrganic, Error };

struct DesktopHostOptions {
  Attribution attribution = Attribution::Organic;
  double videoSeconds = 3;
  std::string versionInfo = version::kHostInfo;
  std::string androidId = "desktop";
};

class DesktopActivity : public platform::InProcessObject {
 public:
  static constexpr double kAttributionDelay = 0.5;
  static constexpr double kVideoLoading = 0.5;
  static constexpr size_t kJournalLimit = 1000;

  DesktopActivity(std::shared_ptr<platform::HostInbox> inbox, DesktopHostOptions options, double startTime);

  platform::InProcessResult Call(std::string_view method, std::string_view signature,
                                 platform::JavaBridge::Args args) override;

  // Runs what is due at game time now: posted runnables, then the timers.
  void Advance(double now);

  // The calls received since the last take, as "method(args)".
  std::vector<std::string> TakeCalls();
  // Drops posted work that never ran: it holds the activity, which would never be freed.
  void Shutdown() { posted_.clear(); }
  bool videoInProgress() const { return video_.has_value(); }
  bool videoPlaying() const { return video_ && video_->stage == VideoStage::Playing; }
  // The player closed the advert: it ends with no completion, and the game is told.
  void CloseAd();

 private:
  enum class VideoStage { Loading, Playing };
  struct Video {
    VideoStage stage;
    double until;
  };

  void Send(const char* method, const char* arg);
  void Journal(std::string_view method, platform::JavaBridge::Args args);
  void ShowRewardBasedVideo();
  void CloseVideo();

  std::shared_ptr<platform::HostInbox> inbox_;
  DesktopHostOptions options_;
  double attributionAt_;
  bool attributionSent_ = false;
  double now_;
  std::optional<Video> video_;
  std::deque<platform::JavaRunnable> posted_;
  std::deque<std::string> journal_;
};

}  // namespace velmo::host
