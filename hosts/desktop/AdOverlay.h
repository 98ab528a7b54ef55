#pragma once
// The desktop host's stand-in for a rewarded video on screen: a panel over the
// whole canvas that takes every touch, with a close button "btnCloseAd". It
// reports itself shown and hidden as the screen "AdOverlay".

#include <functional>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace velmo::host {

class AdOverlay : public platform::ComponentOf<AdOverlay> {
 public:
  static constexpr const char* kName = "AdOverlay";
  // Above every screen and overlay of the game.
  static constexpr int kSortOrder = 1000;

  // Builds the overlay in the loaded scene; onClose runs when btnCloseAd is clicked.
  static platform::Object& Create(platform::Scene& scene, std::function<void()> onClose);

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace velmo::host
