// What game code keeps past its scene reads null once that scene, or its whole
// engine, is gone: the managers' lookups, Refs taken from them, the stored
// reward of a video. A second engine made in the same process finds its own
// managers or none, never the first one's freed memory.

#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "audio/SoundManager.h"
#include "host/RewardAction.h"
#include "track/HandlePollObject.h"
#include "track/HandleSpawnAndSpeed.h"
#include "ui/AskingContinueMenu.h"
#include "ui/GamingMenu.h"

namespace velmo::test {
namespace {

using OutlivedSceneTest = MenuSceneFixture;

struct Holder {
  std::string name;
  platform::Component* (*lookup)();
  platform::Ref<platform::Component> held;
};

TEST_F(OutlivedSceneTest, ManagersRefsAndTheStoredRewardReadNullOnceTheirEngineIsGone) {
  Launch();
  Tap("GameStartMenu/btnPlay");  // the in-game screen is made when it is first shown
  RunFrames(2);
  platform::Scene& scene = engine().scene();
  scene.CreateObject("SoundManager").AddComponent<SoundManager>();
  scene.CreateObject("Spawner").AddComponent<HandleSpawnAndSpeed>();
  scene.CreateObject("Pool").AddComponent<HandlePollObject>();
  std::vector<Holder> holders = {
      {"GameManager", []() -> platform::Component* { return GameManager::Instance(); }, {}},
      {"MenuManager", []() -> platform::Component* { return MenuManager::Instance(); }, {}},
      {"GamingMenu", []() -> platform::Component* { return GamingMenu::Instance(); }, {}},
      {"SoundManager", []() -> platform::Component* { return SoundManager::Instance(); }, {}},
      {"HandleSpawnAndSpeed", []() -> platform::Component* { return HandleSpawnAndSpeed::Instance(); }, {}},
      {"HandlePollObject", []() -> platform::Component* { return HandlePollObject::Instance(); }, {}},
  };
  for (Holder& h : holders) {
    h.held = h.lookup();
    ASSERT_TRUE(h.held) << h.name << " is found while its scene lives";
  }
  auto* asking = static_cast<AskingContinueMenu*>(scene.ComponentsOfType<AskingContinueMenu>().front());
  CrossAndroidMgr::VideoAction = RewardAction(*asking, &AskingContinueMenu::Continue);
  const RewardAction stored = CrossAndroidMgr::VideoAction;

  Reopen();  // the first engine is gone; a second one, with no scene loaded, takes its place
  for (const Holder& h : holders) {
    EXPECT_FALSE(h.held) << h.name << " held past its engine";
    EXPECT_EQ(h.lookup(), nullptr) << h.name << " looked up in the second engine";
  }
  EXPECT_FALSE(stored.Run()) << "the reward of a screen that is gone is dropped";
  EXPECT_FALSE(CrossAndroidMgr::VideoAction) << "the new process holds no reward";
  EXPECT_EQ(CrossAndroidMgr::Instance()->object().name(), "mgr") << "made on demand in the second engine";
}

}  // namespace
}  // namespace velmo::test
