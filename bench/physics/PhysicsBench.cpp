// One engine frame of a ball rolling down a course of track pieces and gems,
// against the same colliders stepped in a bare Bullet world; and the heap
// allocations of a steady frame (Bullet's own allocations counted too).
//
//   build/<dir>/bench/physics_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// prints the times per frame and each against the bare step (aim: the engine
// frame under 1.3 times the bare step, and no allocation in a steady frame).

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cstdio>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "engine/AllocationCounter.h"
#include "physics/Stepping.h"
#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

using namespace velmo::platform;
using velmo::bench::kDt;
using velmo::bench::kFramesPerRun;

constexpr int kPieces = 12;
constexpr int kGems = 6;
constexpr float kSlopeDegrees = 10;

Vec3 PieceCenter(int i) { return Quat::Euler(kSlopeDegrees, 0, 0) * Vec3{0, -0.5f, 5.0f + 10.0f * static_cast<float>(i)}; }
Vec3 GemCenter(int i) { return Quat::Euler(kSlopeDegrees, 0, 0) * Vec3{0, 0.5f, 8.0f + 12.0f * static_cast<float>(i)}; }
const Vec3 kBallStart{0, 0.6f, 1};

void BuildCourse(Scene& scene, bool smoothSeams) {
  const Quat tilt = Quat::Euler(kSlopeDegrees, 0, 0);
  for (int i = 0; i < kPieces; ++i) {
    Object& piece = scene.CreateObject("Piece");
    piece.transform().SetPositionAndRotation(PieceCenter(i), tilt);
    auto& box = piece.AddComponent<BoxCollider>();
    box.size({6, 1, 10});
    box.smoothSeams(smoothSeams);
  }
  for (int i = 0; i < kGems; ++i) {
    Object& gem = scene.CreateObject("Gem");
    gem.transform().SetPositionAndRotation(GemCenter(i), tilt);
    auto& box = gem.AddComponent<BoxCollider>();
    box.size({1, 1, 1});
    box.isTrigger(true);
  }
  Object& ball = scene.CreateObject("Ball");
  ball.transform().position(kBallStart);
  ball.AddComponent<SphereCollider>();
  // As the game's ball: free to spin, no damping, so both worlds roll it alike.
  auto& body = ball.AddComponent<Rigidbody>();
  body.maxAngularVelocity(200);
  body.angularDrag(0);
}

// Argument: 1 with the pieces' seams smoothed (as the game lays them), 0 without.
void BM_EngineFrame(benchmark::State& state) {
  Engine engine;
  BuildCourse(engine.scene(), state.range(0) != 0);
  Object& ball = *engine.scene().Find("Ball");
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  int frame = 0;
  auto runFrame = [&] {
    if (++frame % kFramesPerRun == 0) {
      ball.transform().position(kBallStart);
      body.velocity({});
    }
    engine.RunFrame();
  };
  for (int i = 0; i < 2 * kFramesPerRun; ++i) runFrame();  // every pair and pool has been met once
  const uint64_t before = velmo::bench::AllocationCount();
  for (auto _ : state) runFrame();
  state.counters["allocs/frame"] =
      static_cast<double>(velmo::bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Arg(1)->Arg(0);

// The physics service's step alone, without the rest of the frame.
void BM_PhysicsWorldStep(benchmark::State& state) {
  Engine engine;
  BuildCourse(engine.scene(), state.range(0) != 0);
  PhysicsWorld& world = PhysicsWorld::Of(engine);
  Object& ball = *engine.scene().Find("Ball");
  Rigidbody& body = *ball.GetComponent<Rigidbody>();
  int frame = 0;
  auto step = [&] {
    if (++frame % kFramesPerRun == 0) {
      ball.transform().position(kBallStart);
      body.velocity({});
    }
    world.OnPhysicsStep(kDt);
  };
  for (int i = 0; i < 2 * kFramesPerRun; ++i) step();
  for (auto _ : state) step();
}
BENCHMARK(BM_PhysicsWorldStep)->Arg(1)->Arg(0);

// The same shapes in Bullet alone: no objects, components or callbacks.
struct BareWorld {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  btBoxShape pieceShape{btVector3(3, 0.5f, 5)};
  btBoxShape gemShape{btVector3(0.5f, 0.5f, 0.5f)};
  btSphereShape ballShape{0.5f};
  std::vector<std::unique_ptr<btCollisionObject>> fixed;
  std::unique_ptr<btRigidBody> ball;

  static btTransform Pose(Vec3 p) {
    const Quat q = Quat::Euler(kSlopeDegrees, 0, 0);
    return btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(p.x, p.y, p.z));
  }
  BareWorld() {
    world.setGravity(btVector3(0, -9.81f, 0));
    // Tuned as the engine's world is: still shapes keep their bounds.
    world.setForceUpdateAllAabbs(false);
    for (int i = 0; i < kPieces + kGems; ++i) {
      auto o = std::make_unique<btCollisionObject>();
      const bool gem = i >= kPieces;
      o->setCollisionShape(gem ? &gemShape : &pieceShape);
      o->setWorldTransform(Pose(gem ? GemCenter(i - kPieces) : PieceCenter(i)));
      if (gem)
        o->setCollisionFlags(o->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
      else
        o->setActivationState(ISLAND_SLEEPING);
      world.addCollisionObject(o.get());
      fixed.push_back(std::move(o));
    }
    btVector3 inertia;
    ballShape.calculateLocalInertia(1, inertia);
    ball = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &ballShape, inertia));
    ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(kBallStart.x, kBallStart.y, kBallStart.z)));
    world.addRigidBody(ball.get());
  }
  ~BareWorld() {
    world.removeRigidBody(ball.get());
    for (auto& o : fixed) world.removeCollisionObject(o.get());
  }
};

void BM_BareBulletStep(benchmark::State& state) {
  BareWorld bare;
  int frame = 0;
  auto step = [&] {
    if (++frame % kFramesPerRun == 0) {
      bare.ball->setCenterOfMassTransform(
          btTransform(btQuaternion::getIdentity(), btVector3(kBallStart.x, kBallStart.y, kBallStart.z)));
      bare.ball->setLinearVelocity(btVector3(0, 0, 0));
    }
    bare.world.stepSimulation(kDt, 0, kDt);
  };
  for (int i = 0; i < 2 * kFramesPerRun; ++i) step();
  for (auto _ : state) step();
}
BENCHMARK(BM_BareBulletStep);

// Keeps each run's time per iteration (the mean, with repetitions) so main can
// print every run against the bare step.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type != Run::RT_Aggregate || r.aggregate_name == "mean") {
        std::string name = r.run_name.function_name;
        if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
        nanos_[name] = r.GetAdjustedCPUTime();
      }
    ConsoleReporter::ReportRuns(runs);
  }
  // Each run against its bare step: the ball game's against its own, the rest against the course's.
  void PrintRatios() const {
    for (const auto& [name, nanos] : nanos_) {
      if (name.find("Bare") != std::string::npos) continue;
      const char* bareName = name.rfind("BM_BallGame", 0) == 0 ? "BM_BallBareBulletStep" : "BM_BareBulletStep";
      auto bare = nanos_.find(bareName);
      if (bare != nanos_.end() && bare->second > 0)
        std::printf("%-24s / %-22s %.2f\n", name.c_str(), bareName, nanos / bare->second);
    }
  }

 private:
  std::map<std::string, double> nanos_;
};

void* CountedAlloc(size_t size) { return ::operator new(size); }
void CountedFree(void* p) { ::operator delete(p); }

}  // namespace

int main(int argc, char** argv) {
  // Bullet allocates through its own hook; route it through the counted operator new.
  btAlignedAllocSetCustom(&CountedAlloc, &CountedFree);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
