#pragma once
// The scene's physics: one Bullet world stepped exactly once per fixed step,
// bodies kept in step with their objects, contacts turned into enter/exit
// callbacks, ray casts. PhysicsWorld::Of(engine) adds the service on first use.
//
// One step (OnPhysicsStep, after every component's own OnPhysicsStep):
//   1. colliders and bodies added or changed since the last step are (re)built;
//   2. poses that game code wrote (teleports), new layers and kinematic moves go into Bullet;
//   3. the world advances by dt, with no substeps;
//   4. dynamic bodies write their pose back to their objects;
//   5. this step's touching pairs are compared with the last step's: exits are
//      delivered first, then enters, to the components of both objects.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app/EngineService.h"
#include "platform/math/Vec.h"

namespace velmo::platform {

class Engine;
class Object;
class Transform;
struct Collider;
class Rigidbody;
namespace physics_detail {
struct ColliderEntry;
struct BulletWorld;
struct PairTracker;
struct TouchingPair;
class RayUntilHit;
}  // namespace physics_detail

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Object* object = nullptr;
};

class PhysicsWorld : public EngineService {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // The engine's world, made and added on first use.
  static PhysicsWorld& Of(Engine& engine);

  Vec3 gravity() const { return gravity_; }
  void gravity(Vec3 g);

  // Layers 0-31; every pair collides unless told otherwise. Throws
  // std::out_of_range for a layer outside 0-31. Pairs already touching keep going
  // until they part; set the matrix before the scene is built.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;
  bool LayersCollide(int layerA, int layerB) const;

  // The nearest hit along the ray within `length`, on colliders whose object's
  // layer is in layerMask; triggers only when asked. A collider the ray starts
  // inside is not hit.
  std::optional<RaycastHit> RayCast(Vec3 origin, Vec3 direction, float length,
                                    uint32_t layerMask = kDefaultRaycastLayers,
                                    bool includeTriggers = false);
  // The same against the world as the last step left it: colliders changed or
  // moved since then are where they were. It changes nothing, so drawing may
  // ask without the simulation coming out any different.
  std::optional<RaycastHit> RayCastAsStepped(Vec3 origin, Vec3 direction, float length,
                                             uint32_t layerMask = kDefaultRaycastLayers,
                                             bool includeTriggers = false) const;

  // Whether RayCast would hit anything; it stops at the first hit it finds,
  // which need not be the nearest, so it costs less.
  bool RayHits(Vec3 origin, Vec3 direction, float length, uint32_t layerMask = kDefaultRaycastLayers,
               bool includeTriggers = false);

  void OnPhysicsStep(double dt) override;

  // --- used by colliders and bodies ---
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void MarkChanged(Collider& collider);
  // A body came, went or changed kind: its object's colliders (and its children's) are rebuilt.
  void BodyChanged(Object& object);

  size_t colliderCount() const { return entries_.size(); }
  // Room for `colliders` more fixed or trigger box and sphere colliders than
  // the world holds now: adding that many then takes nothing new from the heap
  // (their records, Bullet's objects, shapes and broadphase nodes). For loading.
  void Reserve(size_t colliders);

 private:
  void Queue(physics_detail::ColliderEntry& entry);
  void RebuildChanged();
  void Attach(physics_detail::ColliderEntry& entry);
  void Detach(physics_detail::ColliderEntry& entry);
  void PushTeleports();
  void CollectEntries(Object& object);
  void Push(physics_detail::ColliderEntry& entry);
  void PushKinematicMoves();
  void PullPoses();
  void DeliverContacts();
  void Deliver(const physics_detail::TouchingPair& pair, bool began);

  Engine& engine_;
  Vec3 gravity_{0, -9.81f, 0};
  std::array<uint32_t, kLayerCount> layerMasks_;
  std::unique_ptr<physics_detail::BulletWorld> bullet_;
  std::unique_ptr<physics_detail::PairTracker> pairs_;
  std::unique_ptr<physics_detail::RayUntilHit> anyHit_;  // RayHits' walk
  // What RayHits last hit, tried first by the next one. Records outlive their
  // colliders (they wait in spare_ for the next), so this never dangles.
  physics_detail::ColliderEntry* lastAnyHit_ = nullptr;
  std::vector<std::unique_ptr<physics_detail::ColliderEntry>> entries_;
  std::vector<physics_detail::ColliderEntry*> changed_;
  std::vector<physics_detail::ColliderEntry*> bodies_;  // the entries with a rigid body, dynamic or kinematic
  // Scratch of PushTeleports: the moved transforms and the entries they reach.
  std::vector<Transform*> moved_;
  std::vector<physics_detail::ColliderEntry*> pushing_;
  // Removed while contacts were being delivered; freed once delivery ends.
  std::vector<std::unique_ptr<physics_detail::ColliderEntry>> retired_;
  // Records of removed colliders, kept for the next ones added.
  std::vector<std::unique_ptr<physics_detail::ColliderEntry>> spare_;
  bool delivering_ = false;
  uint32_t nextId_ = 1;
};

}  // namespace velmo::platform
