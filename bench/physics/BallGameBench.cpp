// One game frame of a run on the test slope (the game manager, the ball steered
// by a held pointer, the camera, the drag plane and the world bend), against
// the same colliders stepped in a bare Bullet world; and the heap allocations
// of a steady game frame. The ratios print with the physics benchmarks'.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <string>
#include <vector>

#include "ball/BallController.h"
#include "content/ball/BallScene.h"
#include "core/GameManager.h"
#include "engine/AllocationCounter.h"
#include "physics/Stepping.h"
#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TempDir.h"

namespace {

using namespace velmo;
using platform::Vec2;
using platform::Vec3;

using bench::kDt;
using bench::kFramesPerRun;

// Where the settings store of a benchmark run lives; removed when done.
void BM_BallGameFrame(benchmark::State& state) {
  test::TempDir store;
  platform::Engine engine;
  engine.AddService(std::make_unique<platform::PrefsStore>(store.File("prefs.db"), engine.log()));
  platform::Input& input = engine.AddService(std::make_unique<platform::Input>());
  engine.RegisterScene(0, [](platform::Scene& s) {
    s.CreateObject("GameManager").AddComponent<GameManager>();
    content::BuildTestSlope(s);
    content::BuildBall(s);
    platform::Object& camera = content::BuildGameCamera(s);
    content::BuildDragPlane(s, camera);
    content::BuildWorldBend(s);
  });
  engine.LoadScene(0);
  engine.RunFrame();
  GameManager::Instance()->StartGame();
  BallController& ball = *GameManager::Instance()->Ball;
  ball.isMousePressed = true;
  input.QueuePointerDown({540, 1200});
  int frame = 0;
  auto runFrame = [&] {
    ++frame;
    // The finger sways left and right across the lower screen.
    input.QueuePointerMove({frame % 120 < 60 ? 440.0f : 640.0f, 1200});
    if (frame % kFramesPerRun == 0) {
      ball.transform().position(content::kBallStart);
      ball.rig->velocity({});
    }
    engine.RunFrame();
  };
  // Twenty seconds of play first: the world's pair tables and the schedulers'
  // lists reach their size in the first ten (two one-off growths, at 8 s and 9 s).
  for (int i = 0; i < 5 * kFramesPerRun; ++i) runFrame();
  const uint64_t before = velmo::bench::AllocationCount();
  for (auto _ : state) runFrame();
  state.counters["allocs/frame"] =
      static_cast<double>(velmo::bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BallGameFrame);

// The test slope's pieces, the drag plane and the ball in Bullet alone.
void BM_BallBareBulletStep(benchmark::State& state) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setForceUpdateAllAabbs(false);
  btBoxShape pieceShape(btVector3(3, 0.5f, 5));
  pieceShape.setMargin(0);
  btBoxShape planeShape(btVector3(200, 0.005f, 200));
  btSphereShape ballShape(0.5f);
  const platform::Quat tilt = platform::Quat::Euler(8, 0, 0);
  std::vector<std::unique_ptr<btCollisionObject>> fixed;
  auto add = [&](btCollisionShape& shape, Vec3 at, platform::Quat q, int group, int mask) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(&shape);
    o->setWorldTransform(btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z)));
    o->setActivationState(ISLAND_SLEEPING);
    world.addCollisionObject(o.get(), group, mask);
    fixed.push_back(std::move(o));
  };
  for (int i = 0; i < 12; ++i)
    add(pieceShape, tilt * Vec3{0, -0.5f, 10.0f * static_cast<float>(i) + 5}, tilt, btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter);
  add(planeShape, {0, 5, -4}, platform::Quat::Euler(112, 0, 0), btBroadphaseProxy::StaticFilter, 0);
  btVector3 inertia;
  ballShape.calculateLocalInertia(1, inertia);
  btRigidBody ball(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &ballShape, inertia));
  ball.setFriction(0.1f);  // the game's slick ball
  const btTransform start(btQuaternion::getIdentity(),
                          btVector3(content::kBallStart.x, content::kBallStart.y, content::kBallStart.z));
  ball.setWorldTransform(start);
  world.addRigidBody(&ball);
  int frame = 0;
  auto step = [&] {
    if (++frame % kFramesPerRun == 0) {
      ball.setCenterOfMassTransform(start);
      ball.setLinearVelocity(btVector3(0, 0, 0));
    }
    world.stepSimulation(kDt, 0, kDt);
  };
  for (int i = 0; i < 2 * kFramesPerRun; ++i) step();
  for (auto _ : state) step();
  world.removeRigidBody(&ball);
  for (auto& o : fixed) world.removeCollisionObject(o.get());
}
BENCHMARK(BM_BallBareBulletStep);

}  // namespace
