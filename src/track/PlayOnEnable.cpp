#include "track/PlayOnEnable.h"

#include "core/PlayerData.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"

namespace velmo {

void PlayOnEnable::OnEnable() {
  // Reduced motion: a third of the particles.
  if (auto* effect = object().GetComponent<platform::ParticleSystem>()) effect->Play(PlayerData::reducedMotion() ? 0.34f : 1);
}

}  // namespace velmo
