#pragma once
// Which control a player going through the menus would tap next, for the
// autoplay bot: Play; continue by video (or skip); open the cash box by
// video; refill the balls by video when they run out; Play again. It answers
// with a control query for the script lookup ("AskingContinueMenu/btnSkip"),
// or nothing when the thing to do is wait (a run is on, a video is loading or
// playing, a screen has only just appeared and is not set up yet).

#include <optional>
#include <string>
#include <string_view>

namespace velmo::platform {
class Scene;
class Telemetry;
}  // namespace velmo::platform

namespace velmo::bot {

class MenuPilot {
 public:
  struct Options {
    bool continueByVideo = true;
    // How long a screen is looked at before it is tapped.
    double settleSeconds = 0.3;
  };

  MenuPilot() = default;
  explicit MenuPilot(Options options) : options_(options) {}

  // Call once a frame; `now` is game time. The screens come from the names
  // table (core/Names.h), looked at in its order.
  std::optional<std::string> NextTap(const platform::Scene& scene, const platform::Telemetry& telemetry, double now);
  // A shown screen the pilot has no way through; empty while there is none.
  const std::string& stuckOn() const { return stuckOn_; }

 private:
  std::optional<std::string> Choose(const platform::Scene& scene, std::string_view screen);
  // A query for the first of the names shown and enabled on the screen, if any.
  static std::optional<std::string> FirstShown(const platform::Scene& scene, std::string_view screen,
                                               std::initializer_list<std::string_view> names);
  // Taps a video button once per visit of a screen, then waits for the reward.
  std::optional<std::string> RequestVideo(std::optional<std::string> button);

  Options options_;
  std::string screen_;
  double screenSince_ = 0;
  bool videoRequested_ = false;
  std::string stuckOn_;
};

}  // namespace velmo::bot
