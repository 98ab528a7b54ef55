#include "content/GameScene.h"

#include "ball/BallController.h"
#include "content/ball/BallScene.h"
#include "content/sounds/SoundManagerClips.h"
#include "content/track/TrackScene.h"
#include "content/ui/BallSkins.h"
#include "content/ui/MenuScene.h"
#include "core/GameManager.h"
#include "core/GameMaster.h"
#include "ball/CameraFollow.h"
#include "host/CrossAndroidMgr.h"
#include "platform/scene/Scene.h"

namespace velmo::content {
namespace {

// The track runs 45 degrees downhill: the camera sits up the slope behind the
// ball and looks down along it.
constexpr platform::Vec3 kCameraFromBall{0, 6.4f, -2.6f};
constexpr platform::Vec3 kCameraAngles{55, 0, 0};

void AimDownTheSlope(platform::Object& camera) {
  auto& follow = *camera.GetComponent<CameraFollow>();
  follow.beginPos = kBallStart + kCameraFromBall;
  follow.beginRot = kCameraAngles;
  camera.transform().SetPositionAndRotation(follow.beginPos, platform::Quat::Euler(kCameraAngles));
}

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

  platform::Object& ball = BuildBall(scene);
  ball.GetComponent<BallController>()->ballSkinMaterials = ui::BallSkinMaterials();
  platform::Object& camera = BuildGameCamera(scene);
  AimDownTheSlope(camera);
  BuildDragPlane(scene, camera);
  BuildPlayArea(scene);
  BuildWorldBend(scene);
  track::BuildTrack(scene, ball);
  track::BuildBallEffects(scene, ball);

  scene.CreateObject("SoundManager").AddComponent<SoundManager>(sounds::SoundManagerWithClips(sounds));

  // The host bridge keeps itself across loads; the copy each reload brings
  // removes itself again.
  scene.CreateObject("CrossAndroidMgr").AddComponent<CrossAndroidMgr>();

  ui::BuildMenus(scene);
}

}  // namespace velmo::content
