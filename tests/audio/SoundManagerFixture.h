#pragma once
// A game process with the loopback sound output and a scene holding one
// SoundManager whose clips are plain tones, told apart by their names.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "audio/SoundManager.h"
#include "core/CoreTestProcess.h"
#include "core/GameStateData.h"
#include "core/PlayerData.h"
#include "platform/scene/Object.h"
#include "platform/sound/SoundService.h"

namespace velmo::test {

inline platform::ClipPtr ToneClip(std::string name, double seconds, double hz = 440) {
  const int rate = 48000;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  return platform::AudioClip::FromFloat(std::move(name), rate, 1, s);
}

class SoundManagerFixture : public CoreTestProcess {
 protected:
  void SetUp() override {
    CoreTestProcess::SetUp();
    sound = &engine().AddService(std::make_unique<platform::SoundService>(
        platform::SoundOptions{.headless = true, .samples = true}, engine().clock(), engine().log()));
  }

  // A sound manager with one second of tone in every effect slot, a short
  // default track and, unless told otherwise, tracks A and B of weight 1.
  SoundManager& MakeManager() { return MakeManager({{trackA, 1}, {trackB, 1}}); }
  SoundManager& MakeManager(std::vector<SoundManager::BGMInfo> list) {
    SoundManager prepared;
    prepared.soundClick = ToneClip("click", 1.0, 880);
    prepared.soundCollectGem = ToneClip("gem", 1.0, 660);
    prepared.defaultMusic = ToneClip("default", 0.25, 330);
    prepared.bgmList = std::move(list);
    auto& manager = engine().scene().CreateObject("SoundManager").AddComponent<SoundManager>(prepared);
    RunFrames(1);
    return manager;
  }
  const platform::ClipPtr trackA = ToneClip("A", 0.25, 220);
  const platform::ClipPtr trackB = ToneClip("B", 0.25, 247);

  // The name of the track on the music source, "" for none.
  static std::string MusicName() {
    auto* music = SoundManager::Instance()->music();
    return music->clip() ? music->clip()->name() : "";
  }
  static bool MusicPlaying() { return SoundManager::Instance()->music()->isPlaying(); }

  platform::SoundService* sound = nullptr;
};

}  // namespace velmo::test
