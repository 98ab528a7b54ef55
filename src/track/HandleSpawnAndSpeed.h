#pragma once
// Builds the track during a run: copies of piece templates end to end, drawn
// by weight from three groups, a marker at each level's start, under a limit
// of live pieces; and steps through the speed waves.

#include <vector>

#include "core/IListener.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"
#include "track/UpdateWave.h"
#include "track/WeightedObject.h"

namespace velmo {

class HandleSpawnAndSpeed : public platform::ComponentOf<HandleSpawnAndSpeed>, public IListener {
 public:
  static HandleSpawnAndSpeed* Instance();

  static constexpr float kSpawnInterval = 0.5f;
  static constexpr float kPieceTiltDegrees = -45;
  static constexpr float kBuildingTiltDegrees = 45;

  platform::Ref<platform::Object> pathStart;
  platform::Ref<platform::Object> building;
  platform::Ref<platform::Object> beginPointSpawn;
  std::vector<platform::Ref<platform::Object>> testPath;
  bool useTestPath = false;
  platform::Ref<platform::Object> nextLevelPath;  // carries a NextLevelPath
  std::vector<WeightedObject> pathGroup1;
  std::vector<WeightedObject> pathGroup2;
  std::vector<WeightedObject> pathGroup3;
  platform::MeshPtr cashMesh;
  int maxAllowPaths = 12;
  std::vector<UpdateWave> updateWaves;

  void UpdatePathAndWeight();
  // An index into the candidates, or -1.
  int RandomWeightedObject();
  void TryConvertDiamondToCash();

  platform::Routine SetVelocityCo();
  platform::Routine CreatePathCo();

  void IPlay() override;
  void IPause() override {}
  void IUnPause() override {}
  void IOnRespawn() override {}
  void IGameOver() override {}
  PhaseOrder phaseOrder() const override { return PhaseOrder::Spawner; }

  void OnCreate() override;
  void OnSetUp() override;

  const std::vector<float>& candidateWeights() const { return weights; }
  int levelToMark() const { return currentLevel; }
  // The pieces spawned and not yet gone.
  size_t livePieces() const { return object().children().size(); }

 private:
  // One spawn of the piece routine, after its 0.5 s wait.
  void SpawnNext();
  platform::Object* ChooseTemplate(int drawn);
  void ShowCashBoxSlot(platform::Object& piece);
  void ApplyWave(const UpdateWave& wave);
  void AppendGroup(const std::vector<WeightedObject>& group, float groupWeight);
  // Spare copies of every piece the run may place, as many as may be live at
  // once, and room in the physics for their colliders.
  void ReserveCopies();

  float path1Weight = 0;
  float path2Weight = 0;
  float path3Weight = 0;
  std::vector<platform::Ref<platform::Object>> paths;
  std::vector<float> weights;
  int pathSpawned = 0;
  int pathCounter = 0;
  platform::Ref<platform::Object> endPointObj;
  int currentLevel = 1;
  int cashBoxCounter = 0;
  // Reused by TryConvertDiamondToCash, which runs after every spawn.
  std::vector<platform::Object*> gems_;

};

}  // namespace velmo
