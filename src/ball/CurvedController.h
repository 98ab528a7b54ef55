#pragma once
// Drives the world's two bend amounts during a run: a schedule sets the ranges
// and timings entry by entry, a driver keeps picking random targets in the
// current ranges and moving toward them; every frame of play the amounts go
// to the scene's CurvedWorld.

#include <vector>

#include "ball/CurvedParameter.h"
#include "core/IListener.h"
#include "platform/render/CurvedWorld.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/time/Routine.h"

namespace velmo {

class CurvedController : public platform::ComponentOf<CurvedController>, public IListener {
 public:
  platform::Ref<platform::CurvedWorld> curvedWorld;
  std::vector<CurvedParameter> curvedParameters;
  float XBend = 10;
  float YBend = 0;

  platform::Routine UpdateCurvedCo();
  platform::Routine ControlCurvedCo();

  void IPlay() override;
  void IPause() override {}
  void IUnPause() override {}
  void IOnRespawn() override {}
  void IGameOver() override {}
  PhaseOrder phaseOrder() const override { return PhaseOrder::WorldBend; }

  void OnFrame() override { UpdateCurvedWorldBend(); }

 private:
  void UpdateCurvedWorldBend();

  float XBendMin = 0, XBendMax = 0;
  float YBendMin = 0, YBendMax = 0;
  float XYBendWait = 0;
  float XYTimeChanging = 0;
};

}  // namespace velmo
