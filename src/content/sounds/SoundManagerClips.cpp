#include "content/sounds/SoundManagerClips.h"

namespace velmo::content::sounds {

void AssignClips(SoundManager& manager, const SoundBank& bank) {
  const Effects& fx = bank.effects;
  manager.soundBallExplosion = fx.crash;
  manager.soundClick = fx.click;
  manager.soundUnlockBall = fx.reward;
  manager.soundNoEnoughGem = fx.refuse;
  manager.soundNextLevel = fx.levelUp;
  manager.soundCollectGem = fx.gemPickup;
  manager.defaultMusic = bank.music.empty() ? nullptr : bank.music.front().clip;
  manager.bgmList.clear();
  for (const MusicTrack& track : bank.music) manager.bgmList.push_back({track.clip, track.weight});
}

}  // namespace velmo::content::sounds
