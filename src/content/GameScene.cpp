#include "content/GameScene.h"

#include "content/sounds/SoundManagerClips.h"
#include "content/ui/MenuScene.h"
#include "core/GameManager.h"
#include "core/GameMaster.h"
#include "host/CrossAndroidMgr.h"
#include "platform/scene/Scene.h"

namespace velmo::content {
namespace {

// The master object's template is made once per process and kept with the
// other templates across loads.
platform::Object& MasterTemplate(platform::Scene& scene) {
  if (platform::Object* existing = scene.FindTemplate("GameMaster")) return *existing;
  platform::Object& master = scene.CreateTemplate("GameMaster");
  master.AddComponent<GameMaster>();
  return master;
}

}  // namespace

void BuildGameScene(platform::Scene& scene, const sounds::SoundBank& sounds) {
  platform::Object& managers = scene.CreateObject("GameManager");
  auto& gameManager = managers.AddComponent<GameManager>();
  gameManager.gameMaster = &MasterTemplate(scene);
  gameManager.moveXMin = -4;
  gameManager.moveXMax = 4;

  scene.CreateObject("SoundManager").AddComponent<SoundManager>(sounds::SoundManagerWithClips(sounds));

  // The host bridge keeps itself across loads; the copy each reload brings
  // removes itself again.
  scene.CreateObject("CrossAndroidMgr").AddComponent<CrossAndroidMgr>();

  // Last: the menu manager hears each phase change after the game's other listeners.
  ui::BuildMenus(scene);
}

}  // namespace velmo::content
