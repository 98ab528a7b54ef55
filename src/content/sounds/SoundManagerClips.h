#pragma once
// A sound manager with the synthesized sounds in its scene slots: the effects,
// the first track as the first load's music, and every track in the random
// list. Add it as it is, so its creation step sees the whole list:
//
//   object.AddComponent<SoundManager>(SoundManagerWithClips(bank));

#include "audio/SoundManager.h"
#include "content/sounds/SoundBank.h"

namespace velmo::content::sounds {

SoundManager SoundManagerWithClips(const SoundBank& bank);

}  // namespace velmo::content::sounds
