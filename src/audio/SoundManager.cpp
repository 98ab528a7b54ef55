#include "audio/SoundManager.h"

#include "core/GameStateData.h"
#include "core/Managers.h"
#include "core/PhaseOrder.h"
#include "core/PlayerData.h"
#include "core/UltiHepler.h"
#include "platform/scene/Object.h"

namespace velmo {
namespace {

[[maybe_unused]] const bool kSubscribed = [] {
  SubscribeToPhases(PhaseOrder::Music, {.firstFrameEnded = &SoundManager::PlayMusic});
  return true;
}();

}  // namespace

SoundManager::SoundManager(const SoundManager& other)
    : ComponentOf<SoundManager>(other),
      soundBallExplosion(other.soundBallExplosion),
      soundClick(other.soundClick),
      soundUnlockBall(other.soundUnlockBall),
      soundNoEnoughGem(other.soundNoEnoughGem),
      soundNextLevel(other.soundNextLevel),
      soundCollectGem(other.soundCollectGem),
      soundSpeedPad(other.soundSpeedPad),
      soundLaunch(other.soundLaunch),
      soundLanding(other.soundLanding),
      soundFall(other.soundFall),
      soundCountdown(other.soundCountdown),
      soundNewBest(other.soundNewBest),
      defaultMusic(other.defaultMusic),
      bgmList(other.bgmList) {}

SoundManager* SoundManager::Instance() { return FindManager<SoundManager>(); }

void SoundManager::OnCreate() {
  EnterManager(*this);
  auto& music = object().AddComponent<platform::AudioSource>();
  music.loop(true);
  music.playOnAwake = false;
  musicAudio = &music;
  soundFx = &object().AddComponent<platform::AudioSource>();
  bgmWeightList.clear();
  for (const BGMInfo& info : bgmList) bgmWeightList.push_back(static_cast<float>(info.weight));
}

void SoundManager::OnSetUp() {
  // The first load's track starts at the end of the first frame: made from now
  // on, beside the first frame's drawing, it is ready by then. (The stored
  // values are first read while the scene is made, never first here.)
  if (GameStateData::curLevelIndex == 1 && musicAudio && PlayerData::isMusicOpen()) musicAudio->MakeAhead(defaultMusic);
  // The effects likewise, so that none is made in the frame that first plays it.
  if (soundFx && PlayerData::isSoundOpen())
    for (const platform::ClipPtr* clip : {&soundBallExplosion, &soundClick, &soundUnlockBall, &soundNoEnoughGem,
                                          &soundNextLevel, &soundCollectGem, &soundSpeedPad, &soundLaunch,
                                          &soundLanding, &soundFall, &soundCountdown, &soundNewBest})
      soundFx->MakeAhead(*clip);
}

void SoundManager::Click() {
  if (SoundManager* self = Instance()) PlaySfx(self->soundClick);
}

void SoundManager::PlaySfx(const platform::ClipPtr& clip) {
  SoundManager* self = Instance();
  if (self && self->soundFx) self->PlaySound(clip, *self->soundFx);
}

void SoundManager::PlaySfx(const platform::ClipPtr& clip, float volume) {
  SoundManager* self = Instance();
  if (self && self->soundFx) self->PlaySound(clip, *self->soundFx, volume);
}

void SoundManager::PlaySfx(platform::ClipPtr SoundManager::*clip, float volume) {
  if (SoundManager* self = Instance()) PlaySfx(self->*clip, volume);
}

void SoundManager::PlayMusic() {
  SoundManager* self = Instance();
  if (!self || !self->musicAudio) return;
  platform::ClipPtr clip = GameStateData::curLevelIndex == 1 ? self->defaultMusic : self->GetRandomMusic();
  self->PlaySound(clip, *self->musicAudio);
}

void SoundManager::StopMusic() {
  SoundManager* self = Instance();
  if (self && self->musicAudio) self->musicAudio->Stop();
}

void SoundManager::PlaySound(const platform::ClipPtr& clip, platform::AudioSource& audioOut) {
  PlaySound(clip, audioOut, 1);
}

void SoundManager::PlaySound(const platform::ClipPtr& clip, platform::AudioSource& audioOut, float volume) {
  if (!clip) return;
  if (&audioOut == musicAudio.get()) {
    // With music off a track already playing goes on; only StopMusic ends it.
    if (!PlayerData::isMusicOpen()) return;
    audioOut.clip(clip);
    audioOut.Play();
    return;
  }
  // The volume scales this one effect; the source keeps its own for the next.
  if (PlayerData::isSoundOpen()) audioOut.PlayOneShot(clip, volume);
}

platform::ClipPtr SoundManager::GetRandomMusic() const {
  int i = UltiHepler::GetRandomWeightedIndex(bgmWeightList);
  if (i == -1) i = 0;
  // An empty list (or one changed since the weights were taken) has no entry i.
  if (static_cast<size_t>(i) >= bgmList.size()) return nullptr;
  return bgmList[static_cast<size_t>(i)].audioClip;
}

}  // namespace velmo
