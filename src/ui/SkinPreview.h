#pragma once
// A preview of a ball skin on the MeshImage of its object: the picked skin, or
// a fixed one (the shop's balls), worn as the ball's own material. It turns
// slowly about the ball's axis, tipped towards the viewer so the band reads
// as round; with reduced motion it holds still.

#include <cstddef>
#include <memory>
#include <vector>

#include "core/BallSkinUser.h"
#include "platform/render/Material.h"
#include "platform/scene/Component.h"

namespace velmo {

class SkinPreview : public platform::ComponentOf<SkinPreview>, public BallSkinUser {
 public:
  static constexpr float kTiltDegrees = -24;
  static constexpr float kTurnDegreesPerSecond = 45;
  // Where a preview that does not turn rests: the meridian line in view.
  static constexpr float kRestDegrees = 35;

  std::vector<std::shared_ptr<const platform::Material>> skins;
  // -1: follow PlayerData::ballPickedID; otherwise this skin always.
  int fixedSkin = -1;

  void SetBallSkin() override;
  // Shown again after a pick made while it was hidden, it catches up.
  void OnEnable() override;
  void OnFrame() override;
  size_t shownSkin() const { return shown_; }
  float turn() const { return turn_; }

 private:
  void Pose();
  size_t shown_ = 0;
  float turn_ = kRestDegrees;
};

}  // namespace velmo
