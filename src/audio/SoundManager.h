#pragma once
// Every sound of the game: effects through one audio source, one looping
// background track through another, both following the player's sound and
// music switches. The music is a fixed track on the first scene load of the
// process and a weighted draw from bgmList on every later one. The public
// operations are static and reach the live instance; with none alive they do
// nothing.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"

namespace velmo {

class SoundManager : public platform::ComponentOf<SoundManager> {
 public:
  struct BGMInfo {
    platform::ClipPtr audioClip;
    int weight = 1;
  };

  SoundManager() = default;
  // A copy makes its own sources and weights when it is created.
  SoundManager(const SoundManager& other);

  // The live sound manager; the last one created takes over.
  static SoundManager* Instance();

  // Scene values.
  platform::ClipPtr soundBallExplosion;
  platform::ClipPtr soundClick;
  platform::ClipPtr soundUnlockBall;
  platform::ClipPtr soundNoEnoughGem;
  platform::ClipPtr soundNextLevel;
  platform::ClipPtr soundCollectGem;
  platform::ClipPtr soundSpeedPad;
  platform::ClipPtr soundLaunch;
  platform::ClipPtr soundLanding;
  platform::ClipPtr soundFall;
  platform::ClipPtr soundCountdown;  // each step of the 3-2-1 after a continue
  platform::ClipPtr soundNewBest;    // a run that passed the best distance ends
  platform::ClipPtr defaultMusic;
  std::vector<BGMInfo> bgmList;

  static void Click();
  static void PlaySfx(const platform::ClipPtr& clip);
  // The volume applies to this effect only.
  static void PlaySfx(const platform::ClipPtr& clip, float volume);
  // Plays one of the live manager's own clips; with no manager alive, nothing.
  static void PlaySfx(platform::ClipPtr SoundManager::*clip, float volume = 1);
  static void PlayMusic();
  // Stops the track; it stays assigned.
  static void StopMusic();

  // The two sources, for inspection.
  platform::AudioSource* music() const { return musicAudio.get(); }
  platform::AudioSource* effects() const { return soundFx.get(); }

  void OnCreate() override;
  void OnSetUp() override;

 private:
  void PlaySound(const platform::ClipPtr& clip, platform::AudioSource& audioOut);
  void PlaySound(const platform::ClipPtr& clip, platform::AudioSource& audioOut, float volume);
  // Null when bgmList has nothing to choose from.
  platform::ClipPtr GetRandomMusic() const;

  platform::Ref<platform::AudioSource> musicAudio;
  platform::Ref<platform::AudioSource> soundFx;
  std::vector<float> bgmWeightList;
};

}  // namespace velmo
