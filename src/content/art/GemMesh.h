#pragma once
// The gem's mesh: a cut stone, a crown above a pointed pavilion, flat shaded.

#include "platform/render/Mesh.h"

namespace velmo::content::art {

platform::MeshPtr GemMesh(float radius = 0.5f, float height = 0.8f, int sides = 8);

}  // namespace velmo::content::art
