#pragma once
// Small transform animations started by a named trigger: a clip of keys that
// offset the object's rest pose (position added, angles added, scale multiplied),
// played in game time. A clip that does not loop puts the rest pose back at its end.

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Quat.h"
#include "platform/scene/Component.h"

namespace velmo::platform {

struct TransformKey {
  float time = 0;
  Vec3 position{};
  Vec3 euler{};
  Vec3 scale{1, 1, 1};
};

struct TransformClip {
  std::string name;
  std::vector<TransformKey> keys;  // in time order
  bool loop = false;
};

class TransformAnimator : public ComponentOf<TransformAnimator> {
 public:
  std::vector<TransformClip> clips;

  // Starts the clip of that name from its beginning; throws std::invalid_argument
  // naming the trigger when no clip has it.
  void SetTrigger(std::string_view name);
  void StopAnimation();
  bool isPlaying() const { return playing_ >= 0; }

  void Advance(float dt);
  void OnFrame() override;

 private:
  void Apply(const TransformKey& offset);

  int playing_ = -1;
  float time_ = 0;
  Vec3 restPosition_{};
  Quat restRotation_{};
  Vec3 restScale_{1, 1, 1};
};

// The key at time t of a clip, blending linearly between neighbours.
TransformKey SampleClip(const TransformClip& clip, float t);

}  // namespace velmo::platform
