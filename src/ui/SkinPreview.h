#pragma once
// A flat preview of a ball skin on the Image of its object: the picked skin,
// or a fixed one (the shop's balls). A skin is a body colour and a stripe colour.

#include <cstddef>
#include <vector>

#include "core/BallSkinUser.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace velmo {

struct BallSkinLook {
  platform::Color body;
  platform::Color stripe;
};

class SkinPreview : public platform::ComponentOf<SkinPreview>, public BallSkinUser {
 public:
  std::vector<BallSkinLook> skins;
  // -1: follow PlayerData::ballPickedID; otherwise this skin always.
  int fixedSkin = -1;

  void SetBallSkin() override;
  // Shown again after a pick made while it was hidden, it catches up.
  void OnEnable() override { SetBallSkin(); }
  size_t shownSkin() const { return shown_; }

 private:
  size_t shown_ = 0;
};

}  // namespace velmo
