// What the player hears and sees at each event of a run: the loopback mix
// tells the effects apart by their pitch, the scene shows the effect objects.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>
#include <span>
#include <vector>

#include "BallContactFixture.h"
#include "audio/SoundManager.h"
#include "platform/render/ParticleSystem.h"
#include "platform/sound/SoundService.h"
#include "track/PlayOnEnable.h"

namespace velmo::test {
namespace {

using platform::Vec3;

// A second of a steady tone; every slot of the sound manager gets its own pitch.
platform::ClipPtr Tone(double hz) {
  const int rate = 48000;
  std::vector<float> s(rate);
  for (size_t i = 0; i < s.size(); ++i)
    s[i] = 0.5f * static_cast<float>(std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
  return platform::AudioClip::FromFloat("tone", rate, 1, s);
}

// Amplitude of one pitch in an interleaved stereo frame (left channel).
double Level(std::span<const float> stereo, double hz) {
  const double rate = 48000;
  double re = 0, im = 0;
  const size_t n = stereo.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    const double phase = 2 * std::numbers::pi * hz * static_cast<double>(i) / rate;
    re += stereo[2 * i] * std::cos(phase);
    im += stereo[2 * i] * std::sin(phase);
  }
  return n ? 2 * std::hypot(re, im) / static_cast<double>(n) : 0;
}

struct Slot {
  platform::ClipPtr SoundManager::*clip;
  double hz;
};
const Slot kSlots[] = {
    {&SoundManager::soundCollectGem, 700}, {&SoundManager::soundSpeedPad, 820},   {&SoundManager::soundLaunch, 940},
    {&SoundManager::soundLanding, 1060},   {&SoundManager::soundBallExplosion, 1180}, {&SoundManager::soundFall, 1300},
    {&SoundManager::soundNextLevel, 1420},
};

class EventFeedbackTest : public BallContactFixture {
 public:
  // What the cases' table reaches.
  using BallContactFixture::ball;
  using BallContactFixture::Enter;
  using BallContactFixture::Gem;
  using BallContactFixture::Thing;
  using TrackFixture::scene;

  void SetUp() override {
    BallContactFixture::SetUp();
    Sounding();
  }
  // A loopback sound service and a sound manager with a tone in every slot.
  void Sounding() {
    sound = &engine().AddService(std::make_unique<platform::SoundService>(
        platform::SoundOptions{.headless = true, .samples = true}, engine().clock(), engine().log()));
    SoundManager prepared;
    for (const Slot& slot : kSlots) prepared.*slot.clip = Tone(slot.hz);
    scene().CreateObject("SoundManager").AddComponent<SoundManager>(prepared);
    // The crash burst as the game makes it: a particle effect that plays when
    // switched on, and makes particles when something draws them.
    engine().drawsFrames(true);
    platform::Object* burst = ball->destroyFX.get();
    burst->AddComponent<platform::ParticleSystem>();
    burst->AddComponent<PlayOnEnable>();
    Frames(1);
  }
  void Landing() {
    platform::Object& floor = Thing("Path", ball->transform().position() - Vec3{0, 0.6f, 0}, false);
    ball->isJump = true;
    ball->jumpTime = 0.6f;
    platform::Collision hit;
    hit.collider = floor.GetComponent<platform::Collider>();
    ball->OnCollisionEnter(hit);
  }
  // The pitches loud in the frame just mixed.
  std::vector<double> Heard() const {
    std::vector<double> loud;
    for (const Slot& slot : kSlots)
      if (Level(sound->lastFrame(), slot.hz) > 0.05) loud.push_back(slot.hz);
    return loud;
  }
  double LevelOf(double hz) const { return Level(sound->lastFrame(), hz); }

 protected:
  platform::SoundService* sound = nullptr;
};

TEST_F(EventFeedbackTest, EveryEventSoundsItsOwnEffectAndShowsItsEffect) {
  struct Case {
    const char* event;
    std::function<void(EventFeedbackTest&)> happen;
    double hz;
    std::function<void(EventFeedbackTest&)> shown;
  };
  const Case cases[] = {
      {"gem", [](EventFeedbackTest& t) { t.Enter(t.Gem(t.ball->transform().position())); }, 700,
       [](EventFeedbackTest& t) {
         EXPECT_NE(t.scene().Find("GemFx"), nullptr) << "the pool's sparkle is out";
       }},
      {"speed pad", [](EventFeedbackTest& t) { t.Enter(t.Thing("Boost", {0, 50, 5})); }, 820, nullptr},
      {"launch pad", [](EventFeedbackTest& t) { t.Enter(t.Thing("Boost II", {0, 50, 5})); }, 940, nullptr},
      {"landing", [](EventFeedbackTest& t) { t.Landing(); }, 1060,
       [](EventFeedbackTest& t) { EXPECT_TRUE(t.ball->hitEffect->object().activeSelf()) << "the puff shows"; }},
      {"crash", [](EventFeedbackTest& t) { t.Enter(t.Thing("Finish", {0, 50, 5})); }, 1180,
       [](EventFeedbackTest& t) {
         platform::Object* burst = t.scene().Find("Explosion");
         ASSERT_NE(burst, nullptr);
         const auto& particles = burst->GetComponent<platform::ParticleSystem>()->particles();
         ASSERT_FALSE(particles.empty());
         EXPECT_LT(platform::Distance(particles.front().position, Vec3{0, 50, 0}), 1.5f)
             << "the burst flies from where the ball broke, not from the world's origin";
       }},
      {"fall zone", [](EventFeedbackTest& t) { t.Enter(t.Thing("Falling", {0, 50, 5})); }, 1300, nullptr},
      {"level gate", [](EventFeedbackTest& t) { t.Enter(t.Thing("NextLevel", {0, 50, 5})); }, 1420, nullptr},
  };
  bool fresh = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    if (!std::exchange(fresh, false)) {
      Rerun();
      Sounding();
    }
    c.happen(*this);
    Frames(2);
    EXPECT_EQ(Heard(), std::vector<double>{c.hz});
    if (c.shown) c.shown(*this);
  }
}

TEST_F(EventFeedbackTest, ACrashAfterAGemSoundsAtFullVolume) {
  Enter(Thing("Finish", {0, 50, 5}));
  Frames(2);
  const double alone = LevelOf(1180);
  Rerun();
  Sounding();
  Enter(Gem(ball->transform().position()));
  Frames(2);
  EXPECT_NEAR(LevelOf(700), alone * 0.35, alone * 0.05) << "the gem itself plays quietly";
  SoundManager::Instance()->effects()->Stop();
  Enter(Thing("Finish", {0, 50, 5}));
  Frames(2);
  EXPECT_NEAR(LevelOf(1180), alone, alone * 0.05);
}

}  // namespace
}  // namespace velmo::test
