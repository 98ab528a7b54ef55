#pragma once
// The ball's own look: the mesh it rolls as, shown by the previews too, and
// the texture of a skin (a body colour, a band round the equator and one
// meridian line, so the ball's spin reads on screen).

#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace velmo::content::art {

// One mesh for the process: a sphere of radius 0.5.
const platform::MeshPtr& BallMesh();
std::shared_ptr<platform::Texture> StripedBallTexture(platform::Color body, platform::Color stripe);

}  // namespace velmo::content::art
