#pragma once
// Places the game camera: a fixed offset and rotation from the ball during a
// run (set by the ball inside its physics steps), a timed move to a second
// viewpoint and back (ShakeCo), and a look at the ball while it falls.

#include "core/IListener.h"
#include "platform/math/LastResult.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

namespace velmo {

class CameraFollow final : public platform::ComponentOf<CameraFollow>, public IListener {
 public:
  platform::Vec3 beginPos{};
  platform::Vec3 beginRot{};
  platform::Vec3 beginShakePos{0, 8.37f, -2.99f};
  platform::Vec3 beginShakeRot{72.878f, 0, 0};
  platform::Vec3 nextOffsetPos{};
  platform::Vec3 normalOffsetPos{};
  platform::Vec3 shakeOffsetPos{};
  platform::Vec3 nextOffsetRot{};
  float beginShakeTime = 0;
  float shakeTime = 0;
  float endShakeTime = 0;
  bool started = false;
  float convertedTime = 0;

  void FollowBall();
  platform::Routine ShakeCo();
  void Shake();

  void IPlay() override;
  void IPause() override {}
  void IUnPause() override {}
  void IOnRespawn() override;
  void IGameOver() override {}
  PhaseOrder phaseOrder() const override { return PhaseOrder::Camera; }

  void OnFrame() override;

 private:
  platform::LastResult<platform::Vec3, platform::Quat> turn_;  // nextOffsetRot's, which changes only in a shake
};

}  // namespace velmo
