// The whole game headless with the bot playing: game seconds simulated per
// wall second; one game frame with the track at its live-piece limit against
// a bare Bullet world holding the same colliders, stepped alone with its ball
// kept on the track; and the heap allocations of those frames.
//
// `velmo bench --instructions` counts the instructions of CountedGameFrame and
// CountedBareStep under callgrind; nothing else in the loops is counted.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessGame.h"
#include "core/GameManager.h"
#include "engine/AllocationCounter.h"
#include "engine/Bounded.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "track/HandleSpawnAndSpeed.h"
#include "support/TempDir.h"

namespace {

using namespace velmo;
using bench::Bounded;
using platform::Vec3;

constexpr float kDt = 1.0f / 60.0f;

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
  test::TempDir store;
  HeadlessGame game(BotOptions(), store.File("prefs.db"));
  platform::Engine& engine = game.engine();
  for (int i = 0; i < Bounded(600, 60); ++i) engine.RunFrame();
  for (auto _ : state) engine.RunFrame();
  state.counters["game_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kDt, benchmark::Counter::kIsRate);
  state.counters["runs_ended"] = static_cast<double>(game.autoplay().log().ends().size());
}
BENCHMARK(BM_BotPlaysHeadless)->Iterations(Bounded(60 * 600, 60))->Unit(benchmark::kMicrosecond);

// A game whose run is under way with the live-piece limit reached. The shield
// is on so the run stays in that state for the whole measure.
struct RunAtLimit {
  test::TempDir store;
  HeadlessGame game{BotOptions(), store.File("prefs.db")};

  explicit RunAtLimit(int pieces = 12) {
    platform::Engine& engine = game.engine();
    for (int i = 0; i < 5 && !GameManager::Instance(); ++i) engine.RunFrame();
    GameManager::Instance()->isInvincible = true;
    HandleSpawnAndSpeed::Instance()->maxAllowPaths = pieces;
    while (HandleSpawnAndSpeed::Instance()->object().children().size() < static_cast<size_t>(pieces))
      engine.RunFrame();
    // Past the first spawns, so the pools and pair lists have their size.
    for (int i = 0; i < Bounded(600, 60); ++i) engine.RunFrame();
  }
};

[[gnu::noinline]] void CountedGameFrame(platform::Engine& engine) { engine.RunFrame(); }

void BM_TrackFrameAtPieceLimit(benchmark::State& state) {
  RunAtLimit run;
  platform::Engine& engine = run.game.engine();
  // Frames that place or remove a piece (or a gem, or an effect) are told apart
  // from the rest, where nothing is made or destroyed.
  uint64_t all = 0, quiet = 0, quietFrames = 0;
  {
    const bench::StackLog stacks;  // the frames' own allocations only
    for (auto _ : state) {
      const size_t objects = engine.scene().objectCount();
      const uint64_t before = bench::AllocationCount();
      CountedGameFrame(engine);
      const uint64_t made = bench::AllocationCount() - before;
      all += made;
      if (engine.scene().objectCount() == objects) {
        quiet += made;
        ++quietFrames;
      }
    }
  }
  state.counters["allocs/frame"] = static_cast<double>(all) / static_cast<double>(state.iterations());
  state.counters["allocs/quiet_frame"] = quietFrames ? static_cast<double>(quiet) / static_cast<double>(quietFrames) : 0;
  state.counters["quiet_frames"] = static_cast<double>(quietFrames);
  state.counters["pieces"] = static_cast<double>(HandleSpawnAndSpeed::Instance()->object().children().size());
  state.counters["playing"] = GameManager::Instance()->state() == GameManager::State::Playing;
}
BENCHMARK(BM_TrackFrameAtPieceLimit)->Iterations(Bounded(3000, 30))->Unit(benchmark::kMicrosecond);

// The frame at other live-piece limits: what each live piece adds.
void BM_FrameCostPerLivePiece(benchmark::State& state) {
  RunAtLimit run(static_cast<int>(state.range(0)));
  platform::Engine& engine = run.game.engine();
  for (auto _ : state) engine.RunFrame();
  state.counters["pieces"] = static_cast<double>(HandleSpawnAndSpeed::Instance()->object().children().size());
}
BENCHMARK(BM_FrameCostPerLivePiece)->Arg(6)->Arg(18)->Iterations(Bounded(3000, 30))->Unit(benchmark::kMicrosecond);

// The first 100 s of play at the limit against 100 s near the end of a 600 s
// run: nothing the frame walks may grow with the distance covered.
void BM_FrameCostOverALongRun(benchmark::State& state) {
  RunAtLimit run;
  platform::Engine& engine = run.game.engine();
  const int window = Bounded(6000, 60), gap = Bounded(22000, 60);
  auto timed = [&engine](int frames) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) engine.RunFrame();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    const double first = timed(window);
    for (int i = 0; i < gap; ++i) engine.RunFrame();
    const double last = timed(window);
    state.counters["last/first"] = last / first;
    state.counters["first_us"] = first / window * 1e6;
    state.counters["last_us"] = last / window * 1e6;
  }
  state.counters["pieces"] = static_cast<double>(HandleSpawnAndSpeed::Instance()->object().children().size());
  state.counters["playing"] = GameManager::Instance()->state() == GameManager::State::Playing;
}
BENCHMARK(BM_FrameCostOverALongRun)->Iterations(1)->Unit(benchmark::kSecond);

// The same stretch of 100 s counted from the start of a run at the limit and
// from 28,000 frames (about 470 s) into it. Under `velmo bench --instructions`
// the two counts repeat exactly, so their ratio shows any growth with the
// distance covered that timing noise would hide.
void BM_FrameAtLimitFrom(benchmark::State& state) {
  RunAtLimit run;
  platform::Engine& engine = run.game.engine();
  const int64_t from = Bounded(state.range(0), std::min<int64_t>(state.range(0), 60));
  for (int64_t i = 0; i < from; ++i) engine.RunFrame();
  for (auto _ : state) CountedGameFrame(engine);
  state.counters["pieces"] = static_cast<double>(HandleSpawnAndSpeed::Instance()->object().children().size());
  state.counters["playing"] = GameManager::Instance()->state() == GameManager::State::Playing;
}
BENCHMARK(BM_FrameAtLimitFrom)->Arg(0)->Arg(28000)->Iterations(Bounded(6000, 30))->Unit(benchmark::kMicrosecond);

// The engine's layer matrix, as its pair filter reads it.
platform::physics_detail::LayerMasks MasksOf(const platform::PhysicsWorld& physics) {
  platform::physics_detail::LayerMasks masks{};
  for (int a = 0; a < platform::PhysicsWorld::kLayerCount; ++a)
    for (int b = 0; b < platform::PhysicsWorld::kLayerCount; ++b)
      if (physics.LayersCollide(a, b)) masks[static_cast<size_t>(a)] |= 1u << b;
  return masks;
}

// The colliders of that scene, copied into a bare Bullet world: static boxes,
// trigger volumes as objects with no contact response (asleep unless they ride
// a body, so a step leaves their bounds alone), and the rolling ball, which PutBallBack returns to
// where and how fast it was when copied or last marked.
class BareWorld {
 public:
  BareWorld(platform::Scene& scene, const platform::PhysicsWorld& physics)
      : masks_(MasksOf(physics)), world_(&dispatcher_, &broadphase_, &solver_, &configuration_) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    world_.setForceUpdateAllAabbs(false);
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

  // Whether a trigger on a kinematic body of its own (the clean-up wall that
  // follows the ball) is filed across a fixed shape. The game meets such a
  // pair only while a passed piece goes by the wall; a copy frozen across one
  // would test it at every step.
  bool MoverCrossesFixed() {
    world_.computeOverlappingPairs();
    btOverlappingPairCache* pairs = broadphase_.getOverlappingPairCache();
    for (int i = 0; i < pairs->getNumOverlappingPairs(); ++i) {
      const btBroadphasePair& pair = pairs->getOverlappingPairArray()[i];
      const Record& a = *Record::Of(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
      const Record& b = *Record::Of(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
      if ((Mover(a) && Fixed(b)) || (Mover(b) && Fixed(a))) return true;
    }
    return false;
  }
  size_t count() const { return records_.size(); }

  // The ball's pose and velocity now become where PutBallBack returns it.
  void MarkStart() {
    ballPose_ = ball_->getCenterOfMassTransform();
    ballVelocity_ = ball_->getLinearVelocity();
  }
  void PutBallBack() {
    ball_->setCenterOfMassTransform(ballPose_);
    ball_->setLinearVelocity(ballVelocity_);
    ball_->setAngularVelocity(btVector3(0, 0, 0));
    ball_->activate(true);
  }
  // Whether the ball touches anything solid after the last step.
  bool BallTouches() {
    for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
      const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
      if (m->getNumContacts() == 0 || (m->getBody0() != ball_ && m->getBody1() != ball_)) continue;
      const btCollisionObject* other = m->getBody0() == ball_ ? m->getBody1() : m->getBody0();
      if (!other->hasContactResponse()) continue;
      for (int c = 0; c < m->getNumContacts(); ++c)
        if (m->getContactPoint(c).getDistance() <= 0.05f) return true;
    }
    return false;
  }

 private:
  // Each copy has a record of the kind the engine's world keeps, so that the
  // engine's own pair filter judges the bare world's pairs.
  using Record = platform::physics_detail::ColliderEntry;
  using Kind = platform::physics_detail::BodyKind;

  void Copy(platform::Collider& c) {
    const platform::Transform& t = c.object().transform();
    const Vec3 scale = t.lossyScale();
    auto record = std::make_unique<Record>();
    if (auto* box = dynamic_cast<platform::BoxCollider*>(&c)) {
      const Vec3 half = Scale(box->size(), scale) * 0.5f;
      record->shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    } else if (auto* sphere = dynamic_cast<platform::SphereCollider*>(&c)) {
      record->shape = std::make_unique<btSphereShape>(sphere->radius() * std::max({scale.x, scale.y, scale.z}));
    } else {
      return;
    }
    btCollisionShape* shape = record->shape.get();
    const int layer = c.object().layer();
    record->layer = layer >= 0 && layer < platform::PhysicsWorld::kLayerCount ? layer : 0;
    for (platform::Object* o = &c.object(); o && !record->attached; o = o->parent())
      record->attached = o->GetComponent<platform::Rigidbody>();
    const platform::Quat q = t.rotation();
    const Vec3 at = t.TransformPoint(c.center());
    const btTransform pose(btQuaternion(q.x, q.y, q.z, q.w), btVector3(at.x, at.y, at.z));
    auto* body = c.object().GetComponent<platform::Rigidbody>();
    if (c.isTrigger()) {
      record->kind = Kind::Trigger;
      auto sensor = std::make_unique<btCollisionObject>();
      sensor->setCollisionFlags(sensor->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      sensor->setCollisionShape(shape);
      sensor->setWorldTransform(pose);
      if (!record->attached) sensor->setActivationState(ISLAND_SLEEPING);
      sensor->setUserPointer(record.get());
      world_.addCollisionObject(sensor.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
      record->object = std::move(sensor);
    } else if (body && !body->isKinematic()) {
      record->kind = Kind::Dynamic;
      btVector3 inertia;
      shape->calculateLocalInertia(body->mass(), inertia);
      auto rigid = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(body->mass(), nullptr, shape, inertia));
      rigid->setWorldTransform(pose);
      const Vec3 v = body->velocity();
      rigid->setLinearVelocity(btVector3(v.x, v.y, v.z));
      rigid->setUserPointer(record.get());
      world_.addRigidBody(rigid.get());
      ball_ = rigid.get();
      ballPose_ = pose;
      ballVelocity_ = rigid->getLinearVelocity();
      record->object = std::move(rigid);
    } else {
      record->kind = body ? Kind::Kinematic : Kind::Static;
      auto fixed = std::make_unique<btCollisionObject>();
      fixed->setCollisionShape(shape);
      fixed->setWorldTransform(pose);
      fixed->setActivationState(ISLAND_SLEEPING);
      fixed->setUserPointer(record.get());
      world_.addCollisionObject(fixed.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
      record->object = std::move(fixed);
    }
    records_.push_back(std::move(record));
  }

  // A trigger on a kinematic body, and a shape that never moves in the bare world.
  static bool Mover(const Record& r) { return r.isTrigger() && r.attached && r.attached->isKinematic(); }
  static bool Fixed(const Record& r) { return !r.isTrigger() && !r.isDynamic(); }

  platform::physics_detail::LayerMasks masks_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  platform::physics_detail::SphereBoxContacts sphereBox_{dispatcher_};  // as the engine's world
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  platform::physics_detail::PairFilter filter_{masks_};  // the engine's own pair rule
  std::vector<std::unique_ptr<Record>> records_;
  btRigidBody* ball_ = nullptr;
  btTransform ballPose_;
  btVector3 ballVelocity_;
};

[[gnu::noinline]] void CountedBareStep(BareWorld& bare) { bare.Step(); }

// Left alone the ball hops over seams between pieces (through the gems there)
// and at last rolls off the copied track's end, and a ball in flight touches
// nothing solid, which costs far less than rolling. Every timed step starts
// with the ball on the track: a step that ends in the air is followed, outside
// the timer, by the flight until the ball lands again, or by a return to the
// start when it has not landed within kLongestHop steps.
constexpr int kLongestHop = 60;

void BM_TrackBareBulletStep(benchmark::State& state) {
  RunAtLimit run;
  platform::Engine& engine = run.game.engine();
  auto copy = [&engine] { return std::make_unique<BareWorld>(engine.scene(), platform::PhysicsWorld::Of(engine)); };
  // Copied at a moment when the clean-up wall lies across no fixed shape, as
  // at most of the game's steps.
  std::unique_ptr<BareWorld> copied = copy();
  for (int i = 0; i < Bounded(600, 60) && copied->MoverCrossesFixed(); ++i) {
    engine.RunFrame();
    copied.reset();
    copied = copy();
  }
  BareWorld& bare = *copied;
  const bool moverAcrossFixed = bare.MoverCrossesFixed();
  // Warm the pools, then start from a step that ends on the track.
  for (int i = 0; i < kLongestHop || !bare.BallTouches(); ++i) bare.Step();
  bare.MarkStart();
  int steps = 0, touching = 0, restarts = 0;
  for (auto _ : state) {
    CountedBareStep(bare);
    ++steps;
    if (bare.BallTouches()) {
      ++touching;
      continue;
    }
    state.PauseTiming();
    int hop = 0;
    do {
      bare.Step();
    } while (!bare.BallTouches() && ++hop < kLongestHop);
    if (!bare.BallTouches()) {
      bare.PutBallBack();
      ++restarts;
    }
    state.ResumeTiming();
  }
  state.counters["colliders"] = static_cast<double>(bare.count());
  state.counters["touching"] = static_cast<double>(touching) / static_cast<double>(steps);
  state.counters["restarts"] = static_cast<double>(restarts);
  state.counters["mover_across_fixed"] = moverAcrossFixed;
}
BENCHMARK(BM_TrackBareBulletStep)->Iterations(Bounded(3000, 30))->Unit(benchmark::kMicrosecond);

}  // namespace
BENCHMARK_MAIN();
