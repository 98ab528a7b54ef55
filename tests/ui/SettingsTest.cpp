// Settings, the about screen, the rate-us panel and the link buttons.

#include "MenuSceneFixture.h"
#include "core/GameData.h"
#include "core/PlayerData.h"
#include "ui/GameSettingMenu.h"
#include "ui/Hint.h"
#include "ui/Links.h"

namespace velmo::test {
namespace {

// Tests start from the start screen, tap their way into the settings and compare the switches, the
// stored values and the logged links.
class SettingsTest : public MenuSceneFixture {
 protected:
  // Needs the start screen to be showing. The reference belongs to the running scene, so the tests
  // stop using it once they call Reopen.
  GameSettingMenu& OpenSettings() {
    Tap("GameStartMenu/btnSetting");
    return ScreenComponent<GameSettingMenu>("GameSettingMenu");
  }
};

TEST_F(SettingsTest, SwitchesShowTheStoredValuesAndStoreChangesAcrossARestart) {
  // Written before the launch and different from the sound switch, which shows ON, so the OFF
  // below can only come from the stored value.
  PlayerData::isMusicOpen(false);
  Launch();
  GameSettingMenu& settings = OpenSettings();
  EXPECT_FALSE(settings.togMusic->isOn());
  EXPECT_EQ(settings.musicStateTxt->text, "OFF");
  EXPECT_EQ(settings.soundStateTxt->text, "ON");
  Tap("togMusic");
  Tap("togVibration");
  EXPECT_TRUE(PlayerData::isMusicOpen());
  EXPECT_EQ(settings.musicStateTxt->text, "ON");
  EXPECT_EQ(settings.vibrationStateTxt->text, "OFF");

  Reopen();
  EXPECT_TRUE(PlayerData::isMusicOpen());
  EXPECT_FALSE(PlayerData::isVibrationOpen());
  // Sound was never tapped and has to come through the restart unchanged.
  EXPECT_TRUE(PlayerData::isSoundOpen());
}

TEST_F(SettingsTest, ReducedMotionIsOffUntilSwitchedAndStoredAsAnIntOnlyWhenChanged) {
  Launch();
  GameSettingMenu& settings = OpenSettings();
  EXPECT_FALSE(settings.togReducedMotion->isOn());
  EXPECT_EQ(settings.reducedMotionStateTxt->text, "OFF");
  EXPECT_FALSE(store().HasKey("reducedMotion")) << "nothing written by showing the switch";
  Tap("togReducedMotion");
  EXPECT_EQ(settings.reducedMotionStateTxt->text, "ON");
  // The fallback of -1 tells a missing key apart from a stored 0 or 1.
  EXPECT_EQ(store().GetInt("reducedMotion", -1), 1);
  Reopen();
  EXPECT_TRUE(PlayerData::reducedMotion());
}

TEST_F(SettingsTest, BackReturnsToTheScreenOfThePhase) {
  Launch();
  OpenSettings();
  Tap("GameSettingMenu/btnBack");
  EXPECT_TRUE(Shown("GameStartMenu"));

  Tap("GameStartMenu/btnPlay");
  input->QueueBackKey();
  RunFrames(1);
  ASSERT_TRUE(Shown("PauseMenu"));
  Tap("PauseMenu/btnSetting");
  Tap("btnAbout");
  EXPECT_TRUE(Shown("about"));
  Tap("btnCloseAbout");
  EXPECT_TRUE(Shown("GameSettingMenu"));
  Tap("GameSettingMenu/btnBack");
  EXPECT_TRUE(Shown("PauseMenu"));

  Tap("btnResume");
  // Closing the settings led to the start screen in the menu and to the pause screen in a paused
  // run. The phase is set by hand to one that has no screen, so closing must leave all five
  // hidden.
  gm().state(GameManager::State::Falling);
  menus().ShowSetting();
  menus().HideSetting();
  for (const char* screen : {"GameStartMenu", "PauseMenu", "GameOverMenu", "GamingMenu", "GameSettingMenu"})
    EXPECT_FALSE(Shown(screen)) << screen << ": no screen belongs to a fall";
}

TEST_F(SettingsTest, TheTopRatingOpensTheStoreAndAnyLowerOneThanks) {
  struct Case {
    std::vector<int> stars;  // star buttons tapped, in order
    bool rated;
    int filled;
  };
  // In the second case the later tap wins: three stars are filled, then the tap on the first
  // leaves one. The rated case must stay last, because the stored rating and the count of opened
  // links carry over from case to case.
  const Case cases[] = {{{4}, false, 4}, {{3, 1}, false, 1}, {{5}, true, 5}};
  Launch();
  for (const Case& c : cases) {
    menus().ShowRateUs();
    RunFrames(1);
    EXPECT_NE(WhyNotTappable("btnSubmit").find("disabled"), std::string::npos) << "no star chosen yet";
    // Stars count from 1 and the buttons from 0, so four stars is btnStarts[3].
    for (int star : c.stars) Tap("btnStarts[" + std::to_string(star - 1) + "]");
    int filled = 0;
    for (int i = 0; i < 5; ++i)
      filled += engine().scene().Find("RateUsMenu")->FindChild("panel/btnStarts[" + std::to_string(i) + "]/starts[" +
                                                                std::to_string(i) + "]")->activeSelf();
    EXPECT_EQ(filled, c.filled);
    Tap("btnSubmit");
    EXPECT_FALSE(Shown("RateUsMenu"));
    EXPECT_EQ(PlayerData::Rated(), c.rated);
    // The thank-you line shows for a lower rating only; the top one goes to the store without it.
    EXPECT_EQ(Shown("hint"), !c.rated);
    EXPECT_EQ(Count("open-url", std::string(GameData::rateUsUsl)), c.rated ? 1 : 0);
    engine().LoadScene(0);  // the panel's set-up runs once per scene load
    RunFrames(1);
  }
  // One for each time the panel was opened, whatever the rating.
  EXPECT_EQ(PlayerData::RatedCount(), 3);
  EXPECT_EQ(menus().hint->text->text, "");
}

TEST_F(SettingsTest, TheRatingPanelsCountStopsAtTheTop) {
  Launch();
  // One more would overflow a signed 32-bit count, which is undefined in C++, so showing the panel
  // has to leave it alone.
  PlayerData::RatedCount(INT32_MAX);
  menus().ShowRateUs();
  RunFrames(1);
  EXPECT_EQ(PlayerData::RatedCount(), INT32_MAX);
}

TEST_F(SettingsTest, LinkButtonsOpenOnlyTheGamesOwnAddresses) {
  Launch();
  OpenSettings();
  Tap("btnAbout");
  const std::pair<const char*, std::string_view> links[] = {{"btnStorePage", GameData::googlePlayUrl},
                                                           {"btnCommunity", GameData::facebookUrl},
                                                           {"btnPrivacy", GameData::privacyPolicyUrl},
                                                           {"btnTerms", GameData::termsOfServiceUrl}};
  for (const auto& [button, url] : links) {
    Tap(button);
    // The closing quote is part of the match, so an address that merely begins with this one is
    // not counted.
    EXPECT_EQ(Count("open-url", "\"url\":\"" + std::string(url) + "\""), 1) << button;
  }
  // A refused address gives false and never reaches the host, as the count below confirms.
  EXPECT_FALSE(OpenLink("https://example.com/elsewhere"));
  EXPECT_FALSE(OpenLink(""));
  EXPECT_EQ(Count("open-url", "elsewhere"), 0);
}

}  // namespace
}  // namespace velmo::test
