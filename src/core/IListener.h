#pragma once
// A component told about each phase change of a run by GameManager, in the
// order of its kind (core/PhaseOrder.h).

#include "core/PhaseOrder.h"

namespace velmo {

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() = 0;
  virtual void IPause() = 0;
  virtual void IUnPause() = 0;
  virtual void IOnRespawn() = 0;
  virtual void IGameOver() = 0;
  // Where this listener's kind comes in the order of who is told first.
  virtual PhaseOrder phaseOrder() const { return PhaseOrder::Other; }
};

}  // namespace velmo
