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

// Pairs as the engine's world makes them: the two layers must collide,
// colliders of one body never meet, a trigger needs a body on one side (the
// ball, or a trigger riding it) and a solid pair needs the rolling ball.
class EnginePairs : public btOverlapFilterCallback {
 public:
  explicit EnginePairs(const platform::PhysicsWorld& physics) : physics_(physics) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
    if (!physics_.LayersCollide(a->getUserIndex(), b->getUserIndex())) return false;
    if (a->getUserPointer() && a->getUserPointer() == b->getUserPointer()) return false;
    if (!a->hasContactResponse() || !b->hasContactResponse()) return a->getUserPointer() || b->getUserPointer();
    return btRigidBody::upcast(a) || btRigidBody::upcast(b);
  }
  // What the rule reads of a copied collider: its object's layer and the body
  // on that object or its nearest parent.
  static void Mark(btCollisionObject& copy, const platform::Collider& c) {
    copy.setUserIndex(c.object().layer());
    for (const platform::Object* o = &c.object(); o; o = o->parent())
      if (const auto* body = o->GetComponent<platform::Rigidbody>()) {
        copy.setUserPointer(const_cast<platform::Rigidbody*>(body));
        return;
      }
  }

 private:
  const platform::PhysicsWorld& physics_;
};

// The colliders of that scene, copied into a bare Bullet world: static boxes,
// trigger volumes as objects with no contact response (asleep unless they ride
// a body, so a step leaves their bounds alone), and the rolling ball, which PutBallBack returns to
// where and how fast it was when copied or last marked.
class BareWorld {
 public:
  BareWorld(platform::Scene& scene, const platform::PhysicsWorld& physics)
      : world_(&dispatcher_, &broadphase_, &solver_, &configuration_), filter_(physics) {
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
      const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
      if ((Mover(a) && Fixed(b)) || (Mover(b) && Fixed(a))) return true;
    }
    return false;
  }
  size_t count() const { return objects_.size(); }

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
      auto sensor = std::make_unique<btCollisionObject>();
      sensor->setCollisionFlags(sensor->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      sensor->setCollisionShape(shape.get());
      sensor->setWorldTransform(pose);
      EnginePairs::Mark(*sensor, c);
      if (!sensor->getUserPointer()) sensor->setActivationState(ISLAND_SLEEPING);
      world_.addCollisionObject(sensor.get(), btBroadphaseProxy::SensorTrigger, btBroadphaseProxy::AllFilter);
      object = std::move(sensor);
    } else if (body && !body->isKinematic()) {
      btVector3 inertia;
      shape->calculateLocalInertia(body->mass(), inertia);
      auto rigid = std::make_unique<btRigidBody>(
          btRigidBody::btRigidBodyConstructionInfo(body->mass(), nullptr, shape.get(), inertia));
      rigid->setWorldTransform(pose);
      const Vec3 v = body->velocity();
      rigid->setLinearVelocity(btVector3(v.x, v.y, v.z));
      EnginePairs::Mark(*rigid, c);
      world_.addRigidBody(rigid.get());
      ball_ = rigid.get();
      ballPose_ = pose;
      ballVelocity_ = rigid->getLinearVelocity();
      object = std::move(rigid);
    } else {
      auto fixed = std::make_unique<btCollisionObject>();
      fixed->setCollisionShape(shape.get());
      fixed->setWorldTransform(pose);
      fixed->setActivationState(ISLAND_SLEEPING);
      EnginePairs::Mark(*fixed, c);
      world_.addCollisionObject(fixed.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
      object = std::move(fixed);
    }
    shapes_.push_back(std::move(shape));
    objects_.push_back(std::move(object));
  }

  btDefaultCollisionConfiguration configuration_;
  static bool Mover(const btCollisionObject* o) {
    const auto* body = static_cast<const platform::Rigidbody*>(o->getUserPointer());
    return !o->hasContactResponse() && body && body->isKinematic();
  }
  static bool Fixed(const btCollisionObject* o) { return o->hasContactResponse() && !btRigidBody::upcast(o); }

  btCollisionDispatcher dispatcher_{&configuration_};
  platform::physics_detail::SphereBoxContacts sphereBox_{dispatcher_};  // as the engine's world
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld world_;
  EnginePairs filter_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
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
