/*
 * Lays the track piece by piece and changes the run's settings in waves. IPlay starts two routines
 * that work through pathCounter: CreatePathCo places pieces and raises the count, while
 * SetVelocityCo waits for the count to pass a wave's limit, moves to the next level and may reset
 * it to zero, which makes the next piece a level marker. Each piece is placed at the "End" of the
 * one before. OnSetUp has to come first, since it fills the weighted lists and the first end
 * point.
 */
#include "track/HandleSpawnAndSpeed.h"

#include <algorithm>

#include "core/GameManager.h"
#include "core/Managers.h"
#include "core/Names.h"
#include "core/UltiHepler.h"
#include "platform/app/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "track/BallLocator.h"
#include "track/CashBoxSlot.h"
#include "track/NextLevelPath.h"

namespace velmo {
namespace {

// The same drop and lead that BuildingEndPoint uses when it moves a building past its twin.
constexpr platform::Vec3 kSecondBuilding{0, -240, 210};

}  // namespace

HandleSpawnAndSpeed* HandleSpawnAndSpeed::Instance() { return FindManager<HandleSpawnAndSpeed>(); }

void HandleSpawnAndSpeed::OnCreate() { EnterManager(*this); }

void HandleSpawnAndSpeed::OnSetUp() {
  if (useTestPath && !testPath.empty()) engine().log().Error("TESTING PATH ");
  endPointObj = beginPointSpawn;
  UpdatePathAndWeight();
  platform::Scene& scene = object().scene();
  if (platform::Object* start = pathStart.get()) scene.Instantiate(*start, {0, 0, 0}, platform::Quat::Identity());
  if (platform::Object* b = building.get()) {
    const platform::Quat tilt = platform::Quat::Euler(kBuildingTiltDegrees, 0, 0);
    scene.Instantiate(*b, {0, 0, 0}, tilt);
    scene.Instantiate(*b, kSecondBuilding, tilt);
  }
  ReserveCopies();
}

void HandleSpawnAndSpeed::ReserveCopies() {
  platform::Scene& scene = object().scene();
  // A negative limit would turn into a huge size_t without the max.
  const size_t copies = static_cast<size_t>(std::max(maxAllowPaths, 0));
  size_t mostColliders = 0;
  std::vector<platform::Collider*> colliders;
  auto reserve = [&](const platform::Ref<platform::Object>& piece) {
    const platform::Object* original = piece.get();
    if (!original) return;
    scene.Reserve(*original, copies);
    colliders.clear();
    original->GetComponentsInChildren(colliders, true);
    mostColliders = std::max(mostColliders, colliders.size());
  };
  for (const auto* group : {&pathGroup1, &pathGroup2, &pathGroup3})
    for (const WeightedObject& entry : *group) reserve(entry.gameObject);
  reserve(nextLevelPath);
  if (useTestPath)
    for (const auto& piece : testPath) reserve(piece);
  // Sized for the case that all live pieces are of the kind with the most colliders: 10 pieces
  // with up to 8 each reserve 80.
  if (mostColliders > 0) platform::PhysicsWorld::Of(engine()).Reserve(copies * mostColliders);
}

void HandleSpawnAndSpeed::AppendGroup(const std::vector<WeightedObject>& group, float groupWeight) {
  for (const WeightedObject& entry : group) {
    paths.push_back(entry.gameObject);
    // A group weight other than zero replaces each entry's own weight and is not shared out: 5
    // gives every entry of the group 5. Zero keeps the entries' weights, so it does not switch a
    // group off. Both lists grow together, as a drawn index into weights is used on paths.
    weights.push_back(groupWeight != 0 ? groupWeight : entry.weight);
  }
}

void HandleSpawnAndSpeed::UpdatePathAndWeight() {
  paths.clear();
  weights.clear();
  AppendGroup(pathGroup1, path1Weight);
  AppendGroup(pathGroup2, path2Weight);
  AppendGroup(pathGroup3, path3Weight);
}

int HandleSpawnAndSpeed::RandomWeightedObject() {
  if (paths.empty()) return -1;
  return UltiHepler::GetRandomWeightedIndex(weights);
}

void HandleSpawnAndSpeed::IPlay() {
  StartRoutine(SetVelocityCo());
  StartRoutine(CreatePathCo());
}

platform::Routine HandleSpawnAndSpeed::CreatePathCo() {
  for (;;) {
    if (!GameManager::RunPlaying()) {
      co_await platform::NextFrame();
      continue;
    }
    co_await platform::Seconds(kSpawnInterval);
    SpawnNext();
    // The count is read after each frame, so a piece destroyed this frame frees room on a later one.
    while (pathSpawned >= maxAllowPaths) {
      // Without this recount the loop could not end, because SpawnNext, which also sets the
      // number, does not run while it waits.
      pathSpawned = static_cast<int>(object().children().size());
      co_await platform::NextFrame();
    }
  }
}

platform::Object* HandleSpawnAndSpeed::ChooseTemplate(int drawn) {
  // The marker comes before the test pieces, so a test track has its level markers too.
  if (pathCounter == 0) return nextLevelPath.get();
  if (useTestPath && !testPath.empty())
    return testPath[static_cast<size_t>(engine().random().Range(0, static_cast<int>(testPath.size())))].get();
  return paths[static_cast<size_t>(drawn)].get();
}

void HandleSpawnAndSpeed::SpawnNext() {
  const int drawn = RandomWeightedObject();
  if (drawn < 0) return;
  const bool marker = pathCounter == 0;
  platform::Object* chosen = ChooseTemplate(drawn);
  // The count has not moved yet, so the next call tries again. While pathCounter is 0 that means
  // nextLevelPath must be set, or no piece is placed at all.
  if (!chosen) return;
  const platform::Object* end = endPointObj.get();
  const platform::Vec3 at = end ? end->transform().position() : platform::Vec3{};
  // Pieces cleared behind the ball are kept and placed again.
  platform::Object& piece = object().scene().Reuse(*chosen, at, platform::Quat::Euler(kPieceTiltDegrees, 0, 0));
  if (marker)
    if (auto* level = piece.GetComponent<NextLevelPath>()) level->Init(currentLevel);
  piece.SetParent(&object(), true);
  // A piece without an "End" leaves this null, and the next piece is then placed at the origin.
  endPointObj = piece.FindChild("End");
  // Has to follow SetParent, so that the new piece is counted.
  pathSpawned = static_cast<int>(object().children().size());
  ShowCashBoxSlot(piece);
  ++pathCounter;
  TryConvertDiamondToCash();
}

void HandleSpawnAndSpeed::ShowCashBoxSlot(platform::Object& piece) {
  platform::Object* slot = FindCashBoxSlot(piece);
  if (!slot) return;
  GameManager* gm = GameManager::Instance();
  // Set both ways each time, since a reused piece may still carry the state of its last use.
  slot->SetActive(gm && cashBoxCounter == gm->CashBoxIndex());
  ++cashBoxCounter;
}

// Called after each spawn, so that gems on pieces placed after the crash get the cash mesh as
// well.
void HandleSpawnAndSpeed::TryConvertDiamondToCash() {
  const TrackBall* ball = TrackBallOf();
  if (!ball || !ball->CrashCashBox()) return;
  gems_.clear();
  object().scene().FindWithTag(names::kDinamond, gems_);
  for (platform::Object* gem : gems_)
    if (auto* renderer = gem->GetComponent<platform::MeshRenderer>()) renderer->mesh(cashMesh);
}

void HandleSpawnAndSpeed::ApplyWave(const UpdateWave& wave) {
  if (GameManager* gm = GameManager::Instance()) {
    gm->vecBallHitPathVelocity = wave.velocityContactPath;
    gm->maxAngularVelocity = wave.maxAngularVelocity;
    gm->rateRotate = wave.rateRotate;
    gm->speedBallAllow = wave.speedBallAllow;
  }
  path1Weight = wave.path1Weight;
  path2Weight = wave.path2Weight;
  path3Weight = wave.path3Weight;
  // The draw reads the copied weights, so new group weights take effect only once the lists are
  // rebuilt.
  UpdatePathAndWeight();
}

// Each wave holds until pathCounter exceeds spawnPaths: from 0 with spawnPaths 10, that is the
// marker and ten more pieces. After the last wave the routine ends and that wave's settings stay.
platform::Routine HandleSpawnAndSpeed::SetVelocityCo() {
  for (size_t i = 0; i < updateWaves.size(); ++i) {
    while (!GameManager::RunPlaying()) co_await platform::NextFrame();
    ApplyWave(updateWaves[i]);
    while (pathCounter <= updateWaves[i].spawnPaths) co_await platform::NextFrame();
    ++currentLevel;
    // The level is raised before the reset, so the marker placed at count 0 shows the new one.
    // Past the number of waves the count just keeps growing and no further marker comes.
    if (currentLevel <= static_cast<int>(updateWaves.size())) pathCounter = 0;
  }
}

}  // namespace velmo
