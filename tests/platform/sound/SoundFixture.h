/*
 * Gives sound tests a running engine, one speaker and sine clips made in memory. Open has to run
 * before the sound and speaker pointers are used: it adds a log sink, then the sound service, then
 * the speaker, and runs one frame. RunSeconds then moves the engine on at sixty frames per second.
 */
#pragma once
// An engine with a sound service and one speaker object, plus clip makers.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SoundService.h"

namespace velmo::platform::testing {

// A sine tone, mono, at 48 kHz.
inline ClipPtr Tone(double seconds, float amplitude = 0.5f, double hz = 440) {
  const int rate = 48000;
  std::vector<float> s(static_cast<size_t>(seconds * rate));
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = amplitude * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  return AudioClip::FromFloat("tone", rate, 1, s);
}

class SoundFixture : public ::testing::Test {
 protected:
  void Open(SoundOptions options) {
    // Added before the service is built, so warnings logged during its construction are kept too.
    engine.log().AddSink([this](LogLevel level, std::string_view text) {
      if (level >= LogLevel::Warning) warnings.emplace_back(text);
    });
    sound = &engine.AddService(std::make_unique<SoundService>(options, engine.clock(), engine.log()));
    speaker = &engine.scene().CreateObject("speaker").AddComponent<AudioSource>();
    // Cleared before the first frame, so a test decides when playing starts.
    speaker->playOnAwake = false;
    engine.RunFrame();
  }
  void OpenLoopback(int rate = 48000) { Open(SoundOptions{.headless = true, .samples = true, .loopbackRate = rate}); }
  void RunSeconds(double seconds) {
    // Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20.
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) engine.RunFrame();
  }

  std::vector<std::string> warnings;  // first, so it outlives the engine's last log lines
  Engine engine;
  SoundService* sound = nullptr;
  AudioSource* speaker = nullptr;
};

}  // namespace velmo::platform::testing
