// The music starts at the end of the first frame of every scene load: the
// default track on the first load, a listed one after.

#include <gtest/gtest.h>

#include "SoundManagerFixture.h"
#include "content/sounds/SoundManagerClips.h"
#include "core/GameManager.h"

namespace velmo::test {
namespace {

// Registers scene 0 with a builder that runs again on each load, so that a test can reload the
// scene and compare the music before and after.
class MusicOnSceneLoadTest : public SoundManagerFixture {
 protected:
  void RegisterScene(std::vector<SoundManager::BGMInfo> list) {
    // The list is captured by value because the builder runs during later loads, when the
    // parameter no longer exists.
    engine().RegisterScene(0, [this, list](platform::Scene& s) {
      s.CreateObject("GameManager").AddComponent<GameManager>();
      auto& manager = s.CreateObject("SoundManager").AddComponent<SoundManager>();
      manager.defaultMusic = defaultTrack;
      manager.bgmList = list;
    });
  }
  const platform::ClipPtr defaultTrack = ToneClip("default", 0.5, 330);
};

TEST_F(MusicOnSceneLoadTest, DefaultFirstThenFromTheList) {
  // With a single entry in the list, the track after the reload is certain and can be checked by
  // name.
  RegisterScene({{trackA, 1}});
  engine().LoadScene(0);
  EXPECT_FALSE(MusicPlaying());  // nothing before the first frame has ended
  RunFrames(1);
  EXPECT_EQ(MusicName(), "default");
  EXPECT_TRUE(MusicPlaying());

  GameManager::Instance()->BackToMain();
  RunFrames(1);  // the reload happens after this frame
  // The first frame ends with the reload; this second one is the new scene's first frame, at whose
  // end the music starts.
  RunFrames(1);
  EXPECT_EQ(GameStateData::curLevelIndex, 2);
  EXPECT_EQ(MusicName(), "A");
  EXPECT_TRUE(MusicPlaying());
  RunFrames(3);
  EXPECT_GT(sound->LastFrameRms(), 0.05);
}

TEST_F(MusicOnSceneLoadTest, AKeptManagerWithAnEmptyListPlaysOnThroughReloads) {
  // The builder creates no SoundManager, so any music after the reload has to come from the kept
  // one.
  engine().RegisterScene(0, [](platform::Scene& s) { s.CreateObject("GameManager").AddComponent<GameManager>(); });
  engine().LoadScene(0);
  platform::Object& kept = engine().scene().CreateObject("SoundManager");
  engine().scene().KeepAcrossLoads(kept);
  kept.AddComponent<SoundManager>().defaultMusic = defaultTrack;
  RunFrames(1);
  ASSERT_EQ(MusicName(), "default");

  GameManager::Instance()->BackToMain();
  RunFrames(2);
  // The same track is expected before and after, so without this check a reload that never
  // happened would pass too.
  EXPECT_EQ(GameStateData::curLevelIndex, 2);
  EXPECT_EQ(MusicName(), "default");
  EXPECT_TRUE(MusicPlaying());
  EXPECT_GT(sound->LastFrameRms(), 0.05);
}

TEST_F(MusicOnSceneLoadTest, TheGamesOwnSoundsPlayTheFirstTrackFirst) {
  const auto bank = content::sounds::SynthesizeSoundBank();
  // The bank is captured by reference, so it must outlive each load that runs this builder; here
  // both loads happen inside the test body.
  engine().RegisterScene(0, [&bank](platform::Scene& s) {
    s.CreateObject("GameManager").AddComponent<GameManager>();
    s.CreateObject("SoundManager").AddComponent<SoundManager>(content::sounds::SoundManagerWithClips(bank));
  });
  engine().LoadScene(0);
  RunFrames(2);
  ASSERT_TRUE(SoundManager::Instance());
  EXPECT_EQ(SoundManager::Instance()->music()->clip(), bank.music.front().clip);
  EXPECT_GT(sound->LastFrameRms(), 0.01);

  GameManager::Instance()->BackToMain();
  RunFrames(2);
  // The reload runs the builder a second time, and the list must still hold the bank's tracks
  // once, neither lost nor doubled.
  EXPECT_EQ(SoundManager::Instance()->bgmList.size(), bank.music.size());
  EXPECT_TRUE(MusicPlaying());
}

}  // namespace
}  // namespace velmo::test
