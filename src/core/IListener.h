#pragma once
// A component told about each phase change of a run by GameManager.

namespace velmo {

class IListener {
 public:
  virtual ~IListener() = default;
  virtual void IPlay() = 0;
  virtual void IPause() = 0;
  virtual void IUnPause() = 0;
  virtual void IOnRespawn() = 0;
  virtual void IGameOver() = 0;
};

}  // namespace velmo
