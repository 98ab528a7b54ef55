// What the headless loopback output renders: sound when a source plays, silence
// otherwise, paced by game time.

#include "SoundFixture.h"

namespace velmo::platform::testing {
namespace {

class LoopbackTest : public SoundFixture {
 protected:
  void SetUp() override { OpenLoopback(); }
};

TEST_F(LoopbackTest, RendersWhatPlaysAndSilenceOtherwise) {
  ASSERT_EQ(sound->kind(), SoundDeviceKind::Loopback);
  // No frame has run yet, and the level must already read as zero.
  EXPECT_EQ(sound->LastFrameRms(), 0);

  speaker->clip(Tone(1.0));
  speaker->Play();
  engine.RunFrame();
  EXPECT_GT(sound->LastFrameRms(), 0.1);
  EXPECT_TRUE(speaker->isPlaying());

  speaker->Stop();
  engine.RunFrame();
  // The level is read after a second frame, so the first one after Stop is not held to full
  // silence.
  engine.RunFrame();
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(sound->LastFrameRms(), 0);
}

TEST_F(LoopbackTest, LoopingClipGoesOnAndOneShotEnds) {
  speaker->clip(Tone(0.1));
  speaker->loop(true);
  speaker->Play();
  // Ten times the clip's length, so only looping can keep it playing.
  RunSeconds(1.0);
  EXPECT_TRUE(speaker->isPlaying());
  EXPECT_GT(sound->LastFrameRms(), 0.1);

  speaker->loop(false);  // the voice playing now is the last time round
  // Longer than the 0.1 s clip, so the last round ends in this time wherever it stood when looping
  // was turned off.
  RunSeconds(0.15);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(sound->LastFrameRms(), 0);

  speaker->PlayOneShot(Tone(0.1));
  engine.RunFrame();
  EXPECT_GT(sound->LastFrameRms(), 0.1);
  RunSeconds(0.2);
  EXPECT_FALSE(speaker->isPlaying());
  EXPECT_EQ(sound->LastFrameRms(), 0);
}

TEST_F(LoopbackTest, VolumeScalesWhatIsHeardIncludingVoicesAlreadyPlaying) {
  speaker->clip(Tone(2.0));
  speaker->loop(true);
  speaker->Play();
  RunSeconds(0.25);
  const double full = sound->LastFrameRms();

  speaker->volume(0.35f);
  RunSeconds(0.25);
  // The level follows the gain in proportion: a full level of 0.2 would have to drop to 0.07, give
  // or take 0.004.
  EXPECT_NEAR(sound->LastFrameRms(), full * 0.35, full * 0.02);

  speaker->volume(7);  // beyond the range: clamped to full volume
  EXPECT_EQ(speaker->volume(), 1);
}

TEST_F(LoopbackTest, OneShotsOverlapEachOtherAndTheClip) {
  // The three tones differ in pitch so that their powers add, not their amplitudes. With one
  // missing the level would be about 1.41 times a single tone, outside the tolerance around 1.73.
  speaker->clip(Tone(1.0, 0.2f, 440));
  speaker->Play();
  engine.RunFrame();
  const double alone = sound->LastFrameRms();
  speaker->PlayOneShot(Tone(1.0, 0.2f, 660));
  speaker->PlayOneShot(Tone(1.0, 0.2f, 880));
  engine.RunFrame();
  // Three uncorrelated tones of one level: sqrt(3) times one.
  EXPECT_NEAR(sound->LastFrameRms(), alone * std::sqrt(3.0), alone * 0.1);
}

TEST_F(LoopbackTest, SilentWhileTheAppIsPaused) {
  speaker->clip(Tone(1.0));
  speaker->Play();
  engine.SetAppPaused(true);
  engine.RunFrame();
  EXPECT_EQ(sound->LastFrameRms(), 0);
  engine.SetAppPaused(false);
  engine.RunFrame();
  // Play is not called again: the voice must go on by itself after the pause.
  EXPECT_GT(sound->LastFrameRms(), 0.1);
}

TEST_F(LoopbackTest, ACopyTakesTheSettingsButNotTheVoices) {
  speaker->clip(Tone(1.0));
  speaker->loop(true);
  speaker->volume(0.5f);
  speaker->Play();
  // Copied while the original is playing, which is when a voice could be shared by mistake.
  Object& copy = engine.scene().Instantiate(speaker->object(), nullptr);
  auto* twin = copy.GetComponent<AudioSource>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->clip(), speaker->clip());
  EXPECT_TRUE(twin->loop());
  EXPECT_EQ(twin->volume(), 0.5f);
  EXPECT_FALSE(twin->isPlaying());

  twin->Stop();  // must not reach the original's voice
  engine.RunFrame();
  EXPECT_TRUE(speaker->isPlaying());
  // Half the threshold used elsewhere, since the volume is 0.5.
  EXPECT_GT(sound->LastFrameRms(), 0.05);
}

TEST(LoopbackPacing, GameTimeDecidesHowMuchIsRendered) {
  // 22050 Hz at 60 fps is 367.5 frames a frame: the half frames must add up.
  struct Case {
    // Frame sizes here count one sample per channel; lastFrame() holds two interleaved channels,
    // hence the factor 2 below.
    int rate;
    size_t firstFrame;
    size_t secondFrame;
  };
  for (Case c : {Case{48000, 800, 800}, Case{22050, 367, 368}}) {
    // A new engine for each rate, so no clock time or leftover half frame carries over from the
    // case before.
    Engine engine;
    auto& sound = engine.AddService(
        std::make_unique<SoundService>(SoundOptions{.headless = true, .samples = true, .loopbackRate = c.rate}, engine.clock(), engine.log()));
    ASSERT_EQ(sound.output().sampleRate(), c.rate);
    engine.RunFrame();
    EXPECT_EQ(sound.lastFrame().size(), c.firstFrame * 2) << c.rate;
    engine.RunFrame();
    EXPECT_EQ(sound.lastFrame().size(), c.secondFrame * 2) << c.rate;
    size_t total = c.firstFrame + c.secondFrame;
    for (int i = 2; i < 60; ++i) {
      engine.RunFrame();
      total += sound.lastFrame().size() / 2;
    }
    // Sixty frames make one second and must give exactly the rate. At 22050 Hz, dropping the half
    // each time would give 60 * 367 = 22020, 30 short.
    EXPECT_EQ(total, static_cast<size_t>(c.rate)) << c.rate;
  }
}

}  // namespace
}  // namespace velmo::platform::testing
