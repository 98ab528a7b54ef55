#pragma once
// This step's touching pairs against the last step's: which began, which ended.
// Vectors are reserved once and reused, so a steady step allocates nothing
// (physics internals only).

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/physics/ColliderEntry.h"

namespace velmo::platform::physics_detail {

struct PairContact {
  Vec3 pointOnA, pointOnB;
  Vec3 normalOnB;  // from b toward a
  float distance;
};

struct TouchingPair {
  uint64_t key = 0;  // lower id in the high half
  ColliderEntry* a = nullptr;  // the lower id
  ColliderEntry* b = nullptr;
  bool trigger = false;
  // A solid pair's speeds and contacts (a trigger pair's hold nothing to read).
  Vec3 velocityA{}, velocityB{};
  std::array<PairContact, 4> contacts{};
  int contactCount = 0;
};

struct PairTracker {
  PairTracker();

  // Reads the dispatcher's manifolds after a step. A trigger pair touches only
  // with a contact at distance <= 0 that this step found (bounding boxes overlap
  // far outside rotated shapes), and its manifold is emptied once read; a solid
  // pair touches while Bullet keeps any contact point.
  void Gather(btCollisionDispatcher& dispatcher);
  // Forgets every pair of a removed collider, so nothing is delivered for it.
  void Forget(const ColliderEntry& entry);

  std::vector<TouchingPair> previous, current, began, ended;
};

}  // namespace velmo::platform::physics_detail
