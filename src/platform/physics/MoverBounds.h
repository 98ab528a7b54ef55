#pragma once
// How a collider the game moves by hand (not a body: a trigger or a fixed shape
// that its object's transform carries), and an awake body at each step, is
// filed in the broadphase (physics internals only).
//
// Bullet files an object under its bounds grown by a margin of 0.05, and an
// object whose bounds leave that is taken out of the broadphase's tree, put
// back in, and checked against both trees for new pairs: about 1,500
// instructions, at every frame for anything that moves faster than 3 units a
// second. Here a moved collider is filed with room ahead of its last move, so
// a steady mover is filed again only every few moves, and a move that stays
// inside what was filed leaves the broadphase as it is. Contacts do not depend
// on it: what was filed always holds the collider's true bounds, so every pair
// whose shapes can touch is still in the pair cache, and the narrowphase, which
// sees the shapes themselves, decides which do.

#include <btBulletCollisionCommon.h>

class btRigidBody;

namespace velmo::platform::physics_detail {

// The half size of a box's or a sphere's bounds about its origin: the same
// for as long as a box keeps its turn, and a sphere's at any turn, so a move
// that keeps them does not ask the shape again.
struct ShapeExtent {
  btVector3 half{0, 0, 0};
  bool known = false;
};

// The object was moved by `move` (and turned, if `turned`) to its present
// pose: keeps its broadphase entry holding its bounds, and gives it room ahead
// when it must file them again. `extent` is the object's own, kept here.
void FileMoved(btCollisionWorld& world, btCollisionObject& object, const btVector3& move, bool turned,
               ShapeExtent& extent);

// The same for a body at a step, which Bullet would file at its exact bounds
// at every step: the room ahead is of its move over the step (dt) at its speed.
void FileBody(btCollisionWorld& world, btRigidBody& body, btScalar dt);

}  // namespace velmo::platform::physics_detail
