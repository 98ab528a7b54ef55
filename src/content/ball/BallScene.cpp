#include "content/ball/BallScene.h"

#include <string>

#include "ball/BallController.h"
#include "ball/BallMove.h"
#include "ball/CameraFollow.h"
#include "ball/ColliderFollow.h"
#include "ball/DragSheet.h"
#include "ball/CurvedController.h"
#include "content/art/BallArt.h"
#include "core/Names.h"
#include "core/SceneLookup.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/CurvedWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/scene/Camera.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/UiRect.h"
#include "platform/widgets/UiTree.h"

namespace velmo::content {

using platform::Color;
using platform::Object;
using platform::Quat;
using platform::Scene;
using platform::Vec3;

namespace {

constexpr float kSlopeDegrees = 8;
constexpr Vec3 kPieceSize{6, 1, 10};
constexpr Vec3 kCameraOffset{0, 3.4f, -5.5f};
constexpr Vec3 kCameraAngles{22, 0, 0};

}  // namespace

void BuildTestSlope(Scene& scene, int pieces) {
  const Quat tilt = Quat::Euler(kSlopeDegrees, 0, 0);
  auto mesh = platform::shapes::Box(kPieceSize);
  const auto light = platform::MakeMaterial(Color::Hex(0x7fd3e8));
  const auto dark = platform::MakeMaterial(Color::Hex(0x58b4cf));
  for (int i = 0; i < pieces; ++i) {
    Object& piece = scene.CreateObject("Path " + std::to_string(i));
    piece.tag(std::string(names::kPath));
    // Centred boxes end to end: piece i's top face runs from z = 10 i to 10 (i + 1) along the slope.
    const Vec3 center{0, -kPieceSize.y / 2, kPieceSize.z * (static_cast<float>(i) + 0.5f)};
    piece.transform().SetPositionAndRotation(tilt * center, tilt);
    auto& box = piece.AddComponent<platform::BoxCollider>();
    box.size(kPieceSize);
    box.smoothSeams(true);
    piece.AddComponent<platform::MeshRenderer>(mesh, i % 2 ? dark : light);
  }
}

Object& BuildBall(Scene& scene) {
  SceneLookup<BallController>::Install();
  Object& ball = scene.CreateObject("Ball");
  ball.tag(std::string(names::kPlayer));
  ball.transform().position(kBallStart);
  auto& sphere = ball.AddComponent<platform::SphereCollider>();
  sphere.radius(0.5f);
  // Slick: the ball's spin is set from its speed every frame rather than rolled
  // out by friction, so a grippy surface would only brake it.
  sphere.friction(0.1f);
  ball.AddComponent<platform::Rigidbody>();
  auto& renderer = ball.AddComponent<platform::MeshRenderer>(art::BallMesh(),
                                                              platform::MakeMaterial(Color::Hex(0xff6f61)));
  auto& controller = ball.AddComponent<BallController>();
  controller.ballMeshRender = &renderer;
  controller.mainBallMeshRender = &renderer;
  for (uint32_t rgb : {0xff6f61u, 0xffc145u, 0x6a8dffu, 0x5fd068u, 0xc86bffu})
    controller.ballSkinMaterials.push_back(platform::MakeMaterial(Color::Hex(rgb)));
  return ball;
}

Object& BuildDragPlane(Scene& scene, Object& camera) {
  Object& plane = scene.CreateObject("ColliderFollow");
  plane.tag(std::string(names::kColliderFollow));
  plane.layer(BallController::kColliderFollowLayer);
  auto& sheet = plane.AddComponent<DragSheet>();
  auto& follow = plane.AddComponent<ColliderFollow>();
  follow.targetTr = &camera;
  follow.followdTr = &plane;
  // The sheet's face toward the camera, so every pointer ray meets it.
  follow.offsetRot = {90, 0, 0};
  // The follower sits one unit ahead of the camera; the sheet itself lies at
  // the ball's depth, so a finger's sweep moves the ball as far as the track
  // under the finger moves on the screen.
  const platform::Transform& view = camera.transform();
  const float ballDepth = Dot(kBallStart - view.position(), view.forward());
  sheet.center = {0, ballDepth - 1, 0};
  return plane;
}

Object& BuildPlayArea(Scene& scene) {
  Object& area = scene.CreateObject("PlayArea");
  area.AddComponent<platform::Canvas>().sortOrder = -100;  // under every screen
  area.AddComponent<platform::UiRect>().Stretch();
  area.AddComponent<platform::PointerEvents>();
  area.AddComponent<BallMove>();
  return area;
}

Object& BuildGameCamera(Scene& scene) {
  SceneLookup<CameraFollow>::Install();
  Object& camera = scene.CreateObject("Main Camera");
  camera.tag(std::string(names::kMainCamera));
  camera.transform().SetPositionAndRotation(kBallStart + kCameraOffset, Quat::Euler(kCameraAngles));
  camera.AddComponent<platform::Camera>();
  auto& follow = camera.AddComponent<CameraFollow>();
  follow.beginPos = kBallStart + kCameraOffset;
  follow.beginRot = kCameraAngles;
  follow.beginShakeTime = 0.5f;
  follow.shakeTime = 1;
  follow.endShakeTime = 0.5f;
  return camera;
}

Object& BuildWorldBend(Scene& scene) {
  Object& bend = scene.CreateObject("CurvedWorld");
  auto& world = bend.AddComponent<platform::CurvedWorld>();
  auto& controller = bend.AddComponent<CurvedController>();
  controller.curvedWorld = &world;
  // Gentle at first, then wider swings as the run goes on.
  controller.curvedParameters = {
      {.delay = 0, .XBendMin = -4, .XBendMax = 4, .YBendMin = 0, .YBendMax = 2, .XYBendWait = 3, .XYTimeChanging = 4},
      {.delay = 30, .XBendMin = -8, .XBendMax = 8, .YBendMin = -2, .YBendMax = 4, .XYBendWait = 2, .XYTimeChanging = 3},
      {.delay = 60, .XBendMin = -12, .XBendMax = 12, .YBendMin = -4, .YBendMax = 6, .XYBendWait = 1, .XYTimeChanging = 2},
  };
  return bend;
}

}  // namespace velmo::content
