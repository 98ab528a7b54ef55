// The synthesized sounds: the same samples every start-up, no clipping, soft
// edges, and music that loops without a seam.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "content/sounds/SoundBank.h"

namespace velmo::content::sounds {
namespace {

constexpr double kFullScale = 32767;

struct Shape {
  double peak = 0;        // loudest sample, in full scale
  double rms = 0;
  double brightness = 0;  // rms of the sample-to-sample change over rms: about 2 sin(pi f / rate)
  double startLevel = 0;  // first frame
  double endLevel = 0;    // loudest of the last millisecond
  double seam = 0;        // the jump from the last frame back to the first
  double largestStep = 0; // the largest jump between neighbours inside the clip
};

Shape Measure(const platform::AudioClip& clip) {
  const auto& v = clip.samples();
  const size_t ch = static_cast<size_t>(clip.channels());
  const size_t n = clip.frames();
  const size_t tail = static_cast<size_t>(clip.sampleRate() / 1000);
  Shape s;
  double sum = 0, change = 0;
  for (size_t c = 0; c < ch; ++c) {
    for (size_t i = 0; i < n; ++i) {
      double x = v[i * ch + c];
      sum += x * x;
      s.peak = std::max(s.peak, std::abs(x));
      if (i > 0) {
        double d = x - v[(i - 1) * ch + c];
        change += d * d;
        s.largestStep = std::max(s.largestStep, std::abs(d));
      }
      if (i + tail >= n) s.endLevel = std::max(s.endLevel, std::abs(x));
    }
    s.startLevel = std::max(s.startLevel, std::abs(static_cast<double>(v[c])));
    s.seam = std::max(s.seam, std::abs(static_cast<double>(v[c]) - v[(n - 1) * ch + c]));
  }
  s.brightness = sum > 0 ? std::sqrt(change / sum) : 0;
  s.rms = std::sqrt(sum / static_cast<double>(v.size()));
  for (double* level : {&s.peak, &s.rms, &s.startLevel, &s.endLevel, &s.seam, &s.largestStep}) *level /= kFullScale;
  return s;
}

class SoundBankTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bank_ = new SoundBank(SynthesizeSoundBank()); }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
  }
  static const SoundBank& bank() { return *bank_; }
  static std::vector<platform::ClipPtr> EffectClips() {
    const Effects& e = bank().effects;
    return {e.click, e.gemPickup, e.speedPad,      e.launch, e.landing, e.crash,
            e.fall,  e.countdownBeep, e.reward, e.refuse, e.levelUp};
  }

 private:
  static inline SoundBank* bank_ = nullptr;
};

TEST_F(SoundBankTest, EffectsAreShortAudibleUnclippedAndSoftEdged) {
  for (const auto& clip : EffectClips()) {
    ASSERT_TRUE(clip);
    const Shape s = Measure(*clip);
    SCOPED_TRACE(clip->name());
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_LE(clip->length(), 1.5);
    EXPECT_LE(s.peak, 0.81);  // headroom: several effects may overlap
    EXPECT_GT(s.rms, 0.05);
    EXPECT_LE(s.brightness, 0.4);  // nothing shrill
    EXPECT_LE(s.startLevel, 0.01);
    EXPECT_LE(s.endLevel, 0.02);  // ends in a fade, not a click
  }
}

TEST_F(SoundBankTest, MusicTracksLoopWithoutASeamAndStayMellow) {
  ASSERT_GE(bank().music.size(), 2u);
  for (const MusicTrack& track : bank().music) {
    ASSERT_TRUE(track.clip);
    const Shape s = Measure(*track.clip);
    SCOPED_TRACE(track.clip->name());
    EXPECT_GT(track.weight, 0);
    EXPECT_EQ(track.clip->channels(), 2);
    EXPECT_GE(track.clip->length(), 8.0);
    EXPECT_LE(s.peak, 0.61);
    EXPECT_GT(s.rms, 0.05);
    EXPECT_LE(s.brightness, 0.15);
    // Going round the loop is no bigger a step than the music takes anyway.
    EXPECT_LE(s.seam, s.largestStep);
  }
}

// Set-up only names the sounds: each is synthesized when first wanted, so the
// first frame waits for none of them.
TEST(SoundBankStartTest, NothingIsSynthesizedUntilItIsWanted) {
  const SoundBank fresh = SynthesizeSoundBank();
  const Effects& e = fresh.effects;
  std::vector<platform::ClipPtr> clips = {e.click, e.gemPickup, e.speedPad,      e.launch, e.landing, e.crash,
                                          e.fall,  e.countdownBeep, e.reward, e.refuse, e.levelUp};
  for (const MusicTrack& track : fresh.music) clips.push_back(track.clip);
  for (const auto& clip : clips) EXPECT_TRUE(clip->unmade()) << clip->name();
  EXPECT_EQ(e.click->samples().size(), e.click->frames());
  EXPECT_FALSE(e.click->unmade());
  EXPECT_TRUE(e.crash->unmade()) << "asking for one sound makes that one only";
}

TEST_F(SoundBankTest, EveryStartUpMakesTheSameSamples) {
  const SoundBank again = SynthesizeSoundBank();
  std::vector<std::pair<platform::ClipPtr, platform::ClipPtr>> pairs;
  const Effects& e = again.effects;
  const std::vector<platform::ClipPtr> second = {e.click, e.gemPickup, e.speedPad,      e.launch, e.landing, e.crash,
                                                 e.fall,  e.countdownBeep, e.reward, e.refuse, e.levelUp};
  const auto first = EffectClips();
  for (size_t i = 0; i < first.size(); ++i) pairs.emplace_back(first[i], second[i]);
  ASSERT_EQ(again.music.size(), bank().music.size());
  for (size_t i = 0; i < again.music.size(); ++i) pairs.emplace_back(bank().music[i].clip, again.music[i].clip);
  for (const auto& [a, b] : pairs) EXPECT_TRUE(a->samples() == b->samples()) << a->name();
}

}  // namespace
}  // namespace velmo::content::sounds
