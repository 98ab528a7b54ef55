#include "content/track/TrackScene.h"

#include "ball/BallController.h"
#include "ball/BallMagnet.h"
#include "ball/TransformFollow.h"
#include "content/track/PieceBuilder.h"
#include "content/track/TrackLook.h"
#include "content/track/TrackPieces.h"
#include "content/track/TrackWaves.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "content/art/Effects.h"
#include "core/Names.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Environment.h"
#include "platform/render/ParticleSystem.h"
#include "track/AutoDisableObject.h"
#include "track/DestroyPath.h"
#include "track/HandlePollObject.h"
#include "track/HandleSpawnAndSpeed.h"
#include "track/PlayOnEnable.h"
#include "track/RotationFix.h"
#include "track/WorldSkin.h"

namespace velmo::content::track {
namespace {

platform::Object& GemEffect(platform::Scene& scene) {
  if (platform::Object* kept = scene.FindTemplate("GemEffect")) return *kept;
  platform::Object& fx = scene.CreateTemplate("GemEffect");
  platform::ParticleSettings burst = art::GemBurst();
  // The pool switches a copy on before it is moved to the gem.
  burst.worldSpace = false;
  fx.AddComponent<platform::ParticleSystem>(burst);
  fx.AddComponent<PlayOnEnable>();
  fx.AddComponent<AutoDisableObject>().delay = 0.7f;
  return fx;
}

void Spawner(platform::Scene& scene, const TrackPieces& pieces) {
  platform::Object& first = scene.CreateObject("FirstPiecePoint");
  first.transform().position(pieces.firstPieceAt);
  platform::Object& track = scene.CreateObject("Track");
  auto& spawner = track.AddComponent<HandleSpawnAndSpeed>();
  spawner.pathStart = pieces.start;
  spawner.building = pieces.building;
  spawner.beginPointSpawn = &first;
  spawner.nextLevelPath = pieces.marker;
  spawner.pathGroup1 = pieces.easy;
  spawner.pathGroup2 = pieces.medium;
  spawner.pathGroup3 = pieces.hard;
  spawner.cashMesh = TrackLook::Get().cashMesh;
  spawner.updateWaves = Waves();
}

void EffectPool(platform::Scene& scene) {
  auto& pool = scene.CreateObject("GemEffects").AddComponent<HandlePollObject>();
  pool.diamondFX = &GemEffect(scene);
}

// A wall across the track far enough up the slope behind the ball that the
// longest piece is wholly passed before the wall meets it. It is low, so a
// ball that falls off the track takes it down under the pieces with it rather
// than through the piece it is put back on.
void CleanUp(platform::Scene& scene, platform::Object& ball) {
  constexpr float kBehind = 36;
  platform::Object& wall = scene.CreateObject("DestroyPath");
  wall.transform().rotation(platform::Quat::Euler(HandleSpawnAndSpeed::kPieceTiltDegrees, 0, 0));
  auto& box = wall.AddComponent<platform::BoxCollider>();
  box.size(TrackSize(80, 2, 6));
  box.isTrigger(true);
  // A body makes the trigger meet the pieces' static surfaces.
  wall.AddComponent<platform::Rigidbody>().isKinematic(true);
  wall.AddComponent<DestroyPath>();
  auto& follow = wall.AddComponent<TransformFollow>();
  follow.targtTr = &ball;
  follow.offsetPos = platform::Quat::Euler(HandleSpawnAndSpeed::kPieceTiltDegrees, 0, 0) * TrackPoint(0, -kBehind, 0);
  wall.transform().position(ball.transform().position() + follow.offsetPos);
}

platform::Object& Explosion(platform::Scene& scene) {
  if (platform::Object* kept = scene.FindTemplate("BallExplosion")) return *kept;
  platform::Object& fx = scene.CreateTemplate("BallExplosion");
  platform::ParticleSettings burst = art::GemBurst(platform::Color::Hex(0xff6f3c));
  burst.burst = 60;
  burst.speedMax = 9;
  fx.AddComponent<platform::ParticleSystem>(burst);
  fx.AddComponent<PlayOnEnable>();
  auto& gone = fx.AddComponent<AutoDisableObject>();
  gone.destroy = true;
  gone.delay = 1.5f;
  return fx;
}

void Skin(platform::Scene& scene) {
  const TrackLook& look = TrackLook::Get();
  auto& skin = scene.CreateObject("WorldSkin").AddComponent<WorldSkin>();
  skin.worldMaterial = look.world;
  skin.defaultTexture = look.defaultSkin;
  for (size_t i = 0; i < look.skins.size(); ++i) skin.skins.push_back({look.skins[i], i == 0 ? 2.0f : 1.0f});
}

// A soft shadow on the surface under the ball, found along the track's own
// down (a piece's surface may lie lower than the last one). The ray reads the
// world as the last step left it, so drawing the shadow never changes a run.
void Shadow(platform::Scene& scene, platform::Object& ball) {
  auto& shadow = ball.AddComponent<platform::BlobShadow>();
  shadow.radius = 0.6f;
  shadow.darkness = 0.5f;
  shadow.drop = 0.5f;  // the ball's radius: on the surface it is fully dark
  shadow.fadeHeight = 5;
  const platform::Vec3 down =
      platform::Quat::Euler(HandleSpawnAndSpeed::kPieceTiltDegrees, 0, 0) * TrackPoint(0, 0, -1);
  platform::PhysicsWorld* world = &platform::PhysicsWorld::Of(scene.engine());
  shadow.probe = [world, down](platform::Vec3 from, platform::BlobShadow::Ground& out) {
    const auto hit = world->RayCastAsStepped(from, down, 8);
    if (!hit || !hit->object || hit->object->tag() != names::kPath) return false;
    out = {hit->point, hit->normal};
    return true;
  };
}

// The sky's horizon lies along the slope, so the far end of the track meets
// it, and looking down past the track's edges shows depth below the road.
void Sky(platform::Scene& scene) {
  auto& air = scene.CreateObject("Environment").AddComponent<platform::Environment>();
  air.settings.horizonTilt = -HandleSpawnAndSpeed::kPieceTiltDegrees;
}

}  // namespace

void BuildTrack(platform::Scene& scene, platform::Object& ball) {
  const TrackPieces pieces = PieceTemplates(scene);
  Spawner(scene, pieces);
  EffectPool(scene);
  CleanUp(scene, ball);
  Skin(scene);
  Sky(scene);
}

void BuildBallEffects(platform::Scene& scene, platform::Object& ball) {
  auto* controller = ball.GetComponent<BallController>();
  if (!controller) return;
  platform::Object& landing = scene.CreateObject("LandingPuff", &ball);
  landing.AddComponent<platform::ParticleSystem>(art::LandingPuff());
  landing.AddComponent<PlayOnEnable>();
  controller->hitEffect = &landing.AddComponent<RotationFix>();
  landing.SetActive(false);
  controller->destroyFX = &Explosion(scene);
  Shadow(scene, ball);
  platform::Object& magnet = scene.CreateObject("Magnet", &ball);
  magnet.layer(names::kMagnetLayer);
  platform::PhysicsWorld& world = platform::PhysicsWorld::Of(scene.engine());
  for (int layer = 0; layer < platform::PhysicsWorld::kLayerCount; ++layer)
    world.IgnoreLayerCollision(names::kMagnetLayer, layer, layer != names::kGemLayer);
  auto& reach = magnet.AddComponent<platform::SphereCollider>();
  reach.radius(4);
  reach.isTrigger(true);
  magnet.AddComponent<BallMagnet>();
  magnet.SetActive(false);
  controller->magnetObj = &magnet;
}

}  // namespace velmo::content::track
