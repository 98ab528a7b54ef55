#pragma once
// The ball's materials, one per shop skin and in the shop's order, so the
// skin picked in the shop is the skin the ball rolls in.

#include <memory>
#include <vector>

#include "platform/render/Material.h"

namespace velmo::content {

std::vector<std::shared_ptr<platform::Material>> BallSkinMaterials();

}  // namespace velmo::content
