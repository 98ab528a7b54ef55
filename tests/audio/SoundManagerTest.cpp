// The sound manager over the loopback output: the player's switches, the
// music choice, and a volume that belongs to the one effect it came with.

#include <gtest/gtest.h>

#include <map>
#include <ostream>

#include "SoundManagerFixture.h"

namespace velmo::test {
namespace {

class SoundManagerTest : public SoundManagerFixture {};

// Level 1 is set so that PlayMusic has a track it would start, as the next case shows, which
// leaves the closed switches as the only reason for the silence.
TEST_F(SoundManagerTest, SwitchesOffMeansSilence) {
  PlayerData::isSoundOpen(false);
  PlayerData::isMusicOpen(false);
  MakeManager();
  GameStateData::curLevelIndex = 1;

  SoundManager::Click();
  SoundManager::PlaySfx(SoundManager::Instance()->soundCollectGem);
  SoundManager::PlayMusic();
  RunFrames(1);
  // The level is compared with exactly 0, so even a faint effect or track in the mix would fail
  // here.
  EXPECT_EQ(sound->LastFrameRms(), 0);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_FALSE(SoundManager::Instance()->effects()->isPlaying());
}

TEST_F(SoundManagerTest, EffectsAndMusicSoundWhenOn) {
  SoundManager& manager = MakeManager();
  SoundManager::Click();
  RunFrames(1);
  EXPECT_GT(sound->LastFrameRms(), 0.05);
  EXPECT_TRUE(manager.effects()->isPlaying());

  // At level 1 PlayMusic takes the default track instead of drawing from the list, so the name
  // checked below is certain.
  GameStateData::curLevelIndex = 1;
  SoundManager::PlayMusic();
  RunFrames(60);  // four times the default track's length: it loops
  EXPECT_EQ(MusicName(), "default");
  EXPECT_TRUE(MusicPlaying());
  EXPECT_GT(sound->LastFrameRms(), 0.05);
}

TEST_F(SoundManagerTest, MusicSwitchedOffKeepsAPlayingTrackUntilStopMusic) {
  MakeManager();
  GameStateData::curLevelIndex = 1;
  SoundManager::PlayMusic();
  PlayerData::isMusicOpen(false);
  // At level 2 an open switch would let PlayMusic draw A or B. The name staying "default" shows
  // that a closed switch blocks the change of track as well as a new start.
  GameStateData::curLevelIndex = 2;
  SoundManager::PlayMusic();
  RunFrames(1);
  EXPECT_EQ(MusicName(), "default");
  EXPECT_TRUE(MusicPlaying());

  SoundManager::StopMusic();
  RunFrames(2);
  EXPECT_FALSE(MusicPlaying());
  EXPECT_EQ(MusicName(), "default");  // the clip stays assigned
  EXPECT_EQ(sound->LastFrameRms(), 0);
}

// The first frame of a full-volume click is the yardstick for the rest. Every audible effect here
// is the same clip measured over its first frame, so the levels differ by volume alone.
TEST_F(SoundManagerTest, AVolumeGivenWithOneEffectAppliesToThatEffectOnly) {
  SoundManager& manager = MakeManager();
  SoundManager::Click();
  RunFrames(1);
  const double full = sound->LastFrameRms();
  // The click lasts one second. Left running, it would sound under the next effect and raise the
  // measured level.
  manager.effects()->Stop();

  SoundManager::PlaySfx(manager.soundClick, 0.35f);
  RunFrames(1);
  // The tolerance is 2% of the full level, so 0.33 to 0.37 of it passes.
  EXPECT_NEAR(sound->LastFrameRms(), full * 0.35, full * 0.02) << "the quiet effect itself";
  manager.effects()->Stop();

  // An effect refused by the switch also came with a volume. That 0.35 must not linger and quieten
  // the click after the switch opens again.
  PlayerData::isSoundOpen(false);
  SoundManager::PlaySfx(manager.soundCollectGem, 0.35f);
  RunFrames(2);
  EXPECT_EQ(sound->LastFrameRms(), 0);
  PlayerData::isSoundOpen(true);

  SoundManager::Click();  // no volume given: full volume, whatever came before
  RunFrames(1);
  EXPECT_NEAR(sound->LastFrameRms(), full, full * 0.02);
  // The source's own volume reads 1, so a volume given with an effect has not stayed behind on the
  // source.
  EXPECT_FLOAT_EQ(manager.effects()->volume(), 1);
}

TEST_F(SoundManagerTest, StaticCallsWithNoLiveManagerDoNothing) {
  SoundManager& manager = MakeManager();
  engine().scene().Destroy(manager.object());
  // Instance() is read one frame after Destroy, so this case does not claim that it becomes null
  // at once.
  RunFrames(1);
  EXPECT_EQ(SoundManager::Instance(), nullptr);
  SoundManager::Click();
  SoundManager::PlaySfx(ToneClip("x", 0.1), 0.35f);
  SoundManager::PlayMusic();
  SoundManager::StopMusic();
  RunFrames(1);
  EXPECT_EQ(sound->LastFrameRms(), 0);
}

TEST_F(SoundManagerTest, TheLastManagerCreatedTakesOver) {
  MakeManager();
  // The first manager is not destroyed, so the second takes over while both exist.
  SoundManager& second = MakeManager();
  EXPECT_EQ(SoundManager::Instance(), &second);
}

// Which track PlayMusic starts, drawn many times from a fixed seed.
struct MusicCase {
  const char* name;
  // 1 asks for the default track; the rows with 2 or 3 draw from the list.
  int curLevelIndex;
  std::vector<int> weights;  // one track per weight: "A", "B", ...
  // Clears the list of a manager that was set up with tracks, whereas empty weights create it with
  // none.
  bool emptyListAfterCreation;
  std::map<std::string, double> shares;  // expected share of draws per track
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.name; }

class MusicChoiceTest : public SoundManagerFixture, public ::testing::WithParamInterface<MusicCase> {};

// Each row builds its own list, starts the default track and then calls PlayMusic 4000 times,
// counting the name on the music source after each call. No frames run between draws, because the
// choice can be read at once.
TEST_P(MusicChoiceTest, FollowsTheRule) {
  const MusicCase& c = GetParam();
  std::vector<SoundManager::BGMInfo> list;
  for (size_t i = 0; i < c.weights.size(); ++i)
    list.push_back({ToneClip(std::string(1, static_cast<char>('A' + i)), 0.25), c.weights[i]});
  SoundManager& manager = MakeManager(list);
  if (c.emptyListAfterCreation) manager.bgmList.clear();

  // What was playing before the draws; the empty cases must leave it alone.
  GameStateData::curLevelIndex = 1;
  SoundManager::PlayMusic();
  GameStateData::curLevelIndex = c.curLevelIndex;

  const int draws = 4000;
  std::map<std::string, int> counts;
  for (int i = 0; i < draws; ++i) {
    SoundManager::PlayMusic();
    ++counts[MusicName()];
  }
  // A share of 0.75 accepts 2880 to 3120 of the 4000 draws, a margin of about four standard
  // errors. A track that was never drawn gets a count of 0 from operator[], so shares of 0 are
  // checked too.
  for (const auto& [track, share] : c.shares)
    EXPECT_NEAR(counts[track] / static_cast<double>(draws), share, 0.03) << c.name << ": " << track;
  EXPECT_TRUE(MusicPlaying()) << c.name;
}

// A share is a weight over the sum of weights: {3, 1} gives 3/4 and 1/4. The last argument turns
// the row's name into the test's name, so names must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicChoiceTest,
    ::testing::Values(MusicCase{"FirstLoadPlaysTheDefault", 1, {1, 1}, false, {{"default", 1}}},
                      MusicCase{"ThreeToOne", 2, {3, 1}, false, {{"A", 0.75}, {"B", 0.25}, {"default", 0}}},
                      MusicCase{"EvenWeights", 3, {1, 1}, false, {{"A", 0.5}, {"B", 0.5}}},
                      MusicCase{"AllZeroGivesTheFirst", 2, {0, 0}, false, {{"A", 1}}},
                      MusicCase{"NegativeWeightNeverWins", 2, {-2, 1}, false, {{"A", 0}, {"B", 1}}},
                      MusicCase{"EmptyListKeepsTheTrack", 2, {}, false, {{"default", 1}}},
                      MusicCase{"ListEmptiedAfterCreationKeepsTheTrack", 2, {1, 1}, true, {{"default", 1}}}),
    [](const ::testing::TestParamInfo<MusicCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmo::test
