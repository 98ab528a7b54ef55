/*
 * Makes the ball's one shared sphere mesh on first use, and paints a new striped texture on each
 * call.
 */
#include "content/art/BallArt.h"

#include "platform/render/MeshShapes.h"

namespace velmo::content::art {

const platform::MeshPtr& BallMesh() {
  static const platform::MeshPtr mesh = platform::shapes::Sphere(0.5f);
  return mesh;
}

// The sphere's u runs round it, v pole to pole.
std::shared_ptr<platform::Texture> StripedBallTexture(platform::Color body, platform::Color stripe) {
  constexpr int kWidth = 64, kHeight = 32;
  auto texture = std::make_shared<platform::Texture>(kWidth, kHeight, body);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // Rows 13 to 18 are six of the 32, centred on v = 0.5, which is the equator.
      const bool band = y >= 13 && y < 19;
      const bool meridian = x < 3;
      if (band || meridian) texture->SetPixel(x, y, stripe);
    }
  return texture;
}

}  // namespace velmo::content::art
