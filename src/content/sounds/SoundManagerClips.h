#pragma once
// Puts the synthesized sounds into a sound manager's scene slots: the effects,
// the first track as the first load's music, and every track in the random list.

#include "audio/SoundManager.h"
#include "content/sounds/SoundBank.h"

namespace velmo::content::sounds {

void AssignClips(SoundManager& manager, const SoundBank& bank);

}  // namespace velmo::content::sounds
