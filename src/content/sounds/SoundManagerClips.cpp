/*
 * Shares the bank's clips out among a new manager's slots; the reward clip fills two, unlocking a
 * ball and a new best.
 */
#include "content/sounds/SoundManagerClips.h"

namespace velmo::content::sounds {

SoundManager SoundManagerWithClips(const SoundBank& bank) {
  const Effects& fx = bank.effects;
  SoundManager manager;
  manager.soundBallExplosion = fx.crash;
  manager.soundClick = fx.click;
  manager.soundUnlockBall = fx.reward;
  manager.soundNoEnoughGem = fx.refuse;
  manager.soundNextLevel = fx.levelUp;
  manager.soundCollectGem = fx.gemPickup;
  manager.soundSpeedPad = fx.speedPad;
  manager.soundLaunch = fx.launch;
  manager.soundLanding = fx.landing;
  manager.soundFall = fx.fall;
  manager.soundCountdown = fx.countdownBeep;
  manager.soundNewBest = fx.reward;
  // Calling front() on an empty vector is undefined, so a bank without music leaves defaultMusic
  // as the manager's constructor set it.
  if (!bank.music.empty()) manager.defaultMusic = bank.music.front().clip;
  for (const MusicTrack& track : bank.music) manager.bgmList.push_back({track.clip, track.weight});
  return manager;
}

}  // namespace velmo::content::sounds
