#pragma once
// The ball skins, in shop order: skin i is the look of ball i, and the price
// the shop asks for it (ball 0 is owned from the start). The ball and every
// preview of it wear the same materials made from these looks.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace velmo::content::ui {

struct BallSkinLook {
  platform::Color body;
  platform::Color stripe;
};

struct BallSkin {
  BallSkinLook look;
  int32_t price;
};

const std::vector<BallSkin>& BallSkins();
// One material per skin, in shop order: the skin's striped texture on the ball's mesh.
std::vector<std::shared_ptr<platform::Material>> BallSkinMaterials();
// The same, made once for every preview of the process (they never change them).
const std::vector<std::shared_ptr<const platform::Material>>& PreviewSkinMaterials();

}  // namespace velmo::content::ui
