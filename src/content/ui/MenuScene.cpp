/*
 * Builds the screens one by one and stores each in a single MenuManager, which BuildOverlays then
 * completes.
 */
#include "content/ui/MenuScene.h"

#include "content/ui/Overlays.h"
#include "content/ui/Screens.h"
#include "platform/scene/Scene.h"
#include "ui/GamingMenu.h"
#include "ui/MenuManager.h"

namespace velmo::content::ui {

void BuildMenus(platform::Scene& scene) {
  auto& menus = scene.CreateObject("MenuManager").AddComponent<MenuManager>();
  menus.GameStart = &BuildGameStart(scene);
  // The manager holds this screen by its GamingMenu component and not by its object, so
  // BuildGaming must put that component on the root it returns.
  menus.gamingMenu = BuildGaming(scene).GetComponent<GamingMenu>();
  menus.GamePause = &BuildPause(scene);
  menus.AskMenu = &BuildAskContinue(scene);
  menus.GameOver = &BuildGameOver(scene);
  menus.cashMenu = &BuildCash(scene);
  menus.shopMenu = &BuildShop(scene);
  menus.settingMenu = &BuildSettings(scene);
  menus.rateUs = &BuildRateUs(scene);
  BuildOverlays(scene, menus);
}

}  // namespace velmo::content::ui
