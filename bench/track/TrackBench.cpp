// The whole game headless with the bot playing: game seconds simulated per
// wall second; one game frame with the track at its live-piece limit against
// a bare Bullet world holding the same colliders, stepped alone; and the heap
// allocations of those frames.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "core/GameManager.h"
#include "engine/AllocationCounter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "track/HandleSpawnAndSpeed.h"

namespace {

using namespace velmo;
using platform::Vec3;

constexpr float kDt = 1.0f / 60.0f;

class TempStore {
 public:
  TempStore() : path_(std::filesystem::temp_directory_path() / ("velmo-track-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
  }
  ~TempStore() { std::filesystem::remove_all(path_); }
  std::string file() const { return (path_ / "prefs.db").string(); }

 private:
  std::filesystem::path path_;
};

platform::runner::RunOptions BotOptions() {
  platform::runner::RunOptions options;
  options.headless = true;
  options.autoplay = true;
  options.seed = 5;
  options.date = platform::LocalDateTime{2026, 7, 19, 10, 30, 0};
  return options;
}

// Runs back to back, continues and reloads included: what `--runs N` costs.
void BM_BotPlaysHeadless(benchmark::State& state) {
  TempStore store;
  HeadlessGame game(BotOptions(), store.file());
  platform::Engine& engine = game.engine();
  for (int i = 0; i < 600; ++i) engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDt, benchmark::Counter::kIsRate);
  state.counters["runs_ended"] = static_cast<double>(game.autoplay().log().ends().size());
}
BENCHMARK(BM_BotPlaysHeadless)->Iterations(60 * 600)->Unit(benchmark::kMicrosecond);

// A game whose run is under way with the live-piece limit reached. The shield
// is on so the run stays in that state for the whole measure.
struct RunAtLimit {
  TempStore store;
  HeadlessGame game{BotOptions(), store.file()};

  RunAtLimit() {
    platform::Engine& engine = game.engine();
    for (int i = 0; i < 5 && !GameManager::Instance(); ++i) engine.RunFrame();
    GameManager::Instance()->isInvincible = true;
    while (HandleSpawnAndSpeed::Instance()->object().children().size() <
           static_cast<size_t>(HandleSpawnAndSpeed::Instance()->maxAllowPaths))
      engine.RunFrame();
    // Past the first spawns, so the pools and pair lists have their size.
    for (int i = 0; i < 600; ++i) engine.RunFrame();
  }
};

void BM_TrackFrameAtPieceLimit(benchmark::State& state) {
  RunAtLimit run;
  platform::Engine& engine = run.game.engine();
  // Frames that place or remove a piece (or a gem, or an effect) are told apart
  // from the rest, where nothing is made or destroyed.
  uint64_t all = 0, quiet = 0, quietFrames = 0;
  for (auto _ : state) {
    const size_t objects = engine.scene().objectCount();
    const uint64_t before = bench::AllocationCount();
    engine.RunFrame();
    const uint64_t made = bench::AllocationCount() - before;
    all += made;
    if (engine.scene().objectCount() == objects) {
      quiet += made;
      ++quietFrames;
    }
  }
  state.counters["allocs/frame"] = static_cast<double>(all) / static_cast<double>(state.iterations());
  state.counters["allocs/quiet_frame"] = quietFrames ? static_cast<double>(quiet) / static_cast<double>(quietFrames) : 0;
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["pieces"] = static_cast<double>(HandleSpawnAndSpeed::Instance()->object().children().size());
  state.counters["playing"] = GameManager::Instance()->state() == GameManager::State::Playing;
}
BENCHMARK(BM_TrackFrameAtPieceLimit)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Pairs as the engine's world makes them: a trigger or a fixed shape meets
// only something that moves (the ball, or a trigger riding a body).
class MovingPairsOnly : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return Moves(a) || Moves(b);
  }

 private:
  static bool Moves(btBroadphaseProxy* p) {
    const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
    return btRigidBody::upcast(o) != nullptr || o->getUserIndex() == kRidesABody;
  }

 public:
  static constexpr int kRidesABody = 1;
};

// The colliders of that scene, copied into a bare Bullet world: static boxes,
// trigger volumes as ghosts, and the rolling ball.
class BareWorld {
 public:
  explicit BareWorld(platform::Scene& scene) : world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
    broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghosts_);
    broadphase_.getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
    std::vector<platform::Collider*> colliders;
    scene.FindObjectsOfType(colliders);
    for (platform::Collider* c : colliders) Copy(*c);
  }
  ~BareWorld() {
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }
  void Step() { world_.stepSimulation(kDt, 0, kDt); }
  size_t count() const { return objects_.size(); }

 private:
  void Copy(platform::Collider& c) {
    const platform::Transform& t = c.object().transform();
    const Vec3 scale = t.lossyScale();
    std::unique_ptr<btCollisionShape> shape;
    if (auto* box = dynamic_cast<platform::BoxCollider*>(&c)) {
      const Vec3 half = Scale(box->size(), scale) * 0.5f;
      shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    } else if (auto* sphere = dynamic_cast<platform::SphereCollider*>(&c)) {
      shape = std::make_unique<btSphereShape>(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    } else {
      return;
    }
    const platform::Quat q = t.rotation();
    const Vec3 at = t.TransformPoint(c.center());
    const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z));
    auto* body = c.object().GetComponent<platform::Rigidbody>();
    std::unique_ptr<btCollisionObject> object;
    if (c.isTrigger()) {
      auto ghost = std::make_unique<btPairCachingGhostObject>();
      ghost->setCollisionFlags(ghost->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      ghost->setCollisionShape(shape.get());
      ghost->setWorldTransform(pose);
      if (body) ghost->setUserIndex(MovingPairsOnly::kRidesABody);
      world_.addCollisionObject(ghost.get(), btBroadphaseProxy::SensorTrigger,
                                btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);
      object = std::move(ghost);
    } else if (body && !body->isKinematic()) {
      btVector3 inertia;
      shape->calculateLocalInertia(body->mass(), inertia);
      auto rigid = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(body->mass(), nullptr, shape.get(), inertia));
      rigid->setWorldTransform(pose);
      const Vec3 v = body->velocity();
      rigid->setLinearVelocity(btVector3(v.x, v.y, v.z));
      world_.addRigidBody(rigid.get());
      object = std::move(rigid);
    } else {
      auto fixed = std::make_unique<btCollisionObject>();
      fixed->setCollisionShape(shape.get());
      fixed->setWorldTransform(pose);
      fixed->setActivationState(ISLAND_SLEEPING);
      world_.addCollisionObject(fixed.get(), btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::StaticFilter);
      object = std::move(fixed);
    }
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
  }

  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  btGhostPairCallback ghosts_;
  MovingPairsOnly filter_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

void BM_TrackBareBulletStep(benchmark::State& state) {
  RunAtLimit run;
  BareWorld bare(run.game.engine().scene());
  for (int i = 0; i < 60; ++i) bare.Step();
  for (auto _ : state) bare.Step();
  state.counters["colliders"] = static_cast<double>(bare.count());
}
BENCHMARK(BM_TrackBareBulletStep)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
