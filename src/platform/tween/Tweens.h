#pragma once
// Moves objects' local positions to targets over game-time durations, eased.
// One move per object: a new move of an object replaces the one it had, and
// starts from wherever the object is at that moment. Moves advance at the
// start of each frame, before any component runs, so a component that looks
// in the frame a move ends sees the object at its target. A move whose object
// is destroyed is dropped; a scene unload drops them all.

#include <cstddef>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/math/Vec.h"
#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Ease.h"

namespace velmo::platform {

class Clock;

class Tweens final : public EngineService {
 public:
  static constexpr Ease kDefaultEase = Ease::OutQuad;

  explicit Tweens(Clock& clock);

  // A duration of 0 or less puts the object at the target at once.
  void MoveLocal(Object& object, Vec3 target, float seconds, Ease ease = kDefaultEase);
  bool IsMoving(const Object& object) const;
  // Stops the object's move where it is.
  void Kill(const Object& object);
  size_t activeCount() const { return moves_.size(); }

  // Advances every move by the frame's game time.
  void Advance(float dt);

  void OnInput() override;
  void OnSceneUnloaded() override { moves_.clear(); }

 private:
  struct Move {
    Ref<Object> object;
    Vec3 from, to;
    float duration = 0, elapsed = 0;
    Ease ease = kDefaultEase;
  };
  Move* Find(const Object& object);

  Clock& clock_;
  std::vector<Move> moves_;
};

}  // namespace velmo::platform
