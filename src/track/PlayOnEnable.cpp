#include "track/PlayOnEnable.h"

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"

namespace velmo {

void PlayOnEnable::OnEnable() {
  if (auto* effect = object().GetComponent<platform::ParticleSystem>()) effect->Play();
}

}  // namespace velmo
