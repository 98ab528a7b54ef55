/*
 * Works the texture offset out afresh from the clock's total time instead of adding up steps, so
 * frames that are skipped leave no drift.
 */
#include "track/OffsetTexture.h"

#include <cmath>

#include "core/GameManager.h"
#include "platform/app/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Object.h"

namespace velmo {

void OffsetTexture::OnSetUp() {
  mat = object().GetComponent<platform::MeshRenderer>();
}

void OffsetTexture::OnFrame() {
  platform::MeshRenderer* renderer = mat.get();
  if (!renderer) return;
  if (GameManager* gm = GameManager::Instance(); gm && gm->state() == GameManager::State::Pause) return;
  // The product stays in double and only its fraction becomes a float: 12.3 s at speed 2 is 24.6
  // cycles, an offset of 0.6.
  const double cycles = engine().clock().time() * static_cast<double>(speed);
  renderer->material().mainTextureOffset = {static_cast<float>(std::fmod(cycles, 1.0)), 0};
}

}  // namespace velmo
