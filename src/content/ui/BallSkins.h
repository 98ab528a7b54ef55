#pragma once
// The ball skins, in shop order: skin i is the look of ball i, and the price
// the shop asks for it (ball 0 is owned from the start).

#include <cstdint>
#include <vector>

#include "ui/SkinPreview.h"

namespace velmo::content::ui {

struct BallSkin {
  BallSkinLook look;
  int32_t price;
};

const std::vector<BallSkin>& BallSkins();
std::vector<BallSkinLook> BallSkinLooks();

}  // namespace velmo::content::ui
