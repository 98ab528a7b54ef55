/*
 * Scenes are put together with Box, Trigger and Ball, run with Frames, and then judged by what
 * Log(o) has gathered or by queries on world. The builders set the pose before adding the
 * collider, so the shape starts out in its final place. Box and Trigger add no Rigidbody and stay
 * fixed scenery unless a test gives them one; Ball comes with a body and falls unless its gravity
 * is turned off.
 */
#pragma once
// A headless engine with a physics world and builders for the small scenes the
// physics tests use.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace velmo::platform::testing {

// Writes every contact callback it gets as "enter:Other", "exit:Other",
// "hit:Other" and "part:Other", and keeps the last collision.
class ContactLog : public ComponentOf<ContactLog> {
 public:
  std::vector<std::string> events;
  // Written on enter alone: an exit leaves the previous collision here.
  Collision lastCollision;
  void OnTriggerEnter(Collider& other) override { events.push_back("enter:" + other.object().name()); }
  void OnTriggerExit(Collider& other) override { events.push_back("exit:" + other.object().name()); }
  void OnCollisionEnter(const Collision& c) override {
    events.push_back("hit:" + c.object().name());
    lastCollision = c;
  }
  void OnCollisionExit(const Collision& c) override { events.push_back("part:" + c.object().name()); }
};

class PhysicsFixture : public ::testing::Test {
 protected:
  explicit PhysicsFixture(EngineOptions options = {}) : engine(options) {}

  Engine engine;
  // Must stay below engine: members are initialised in the order they are declared, and this one
  // is looked up through the finished engine.
  PhysicsWorld& world = PhysicsWorld::Of(engine);

  Scene& scene() { return engine.scene(); }

  Object& Box(const std::string& name, Vec3 position, Vec3 size, Quat rotation = {}) {
    Object& o = scene().CreateObject(name);
    o.AddComponent<ContactLog>();
    o.transform().SetPositionAndRotation(position, rotation);
    o.AddComponent<BoxCollider>().size(size);
    return o;
  }
  Object& Trigger(const std::string& name, Vec3 position, Vec3 size, Quat rotation = {}) {
    Object& o = Box(name, position, size, rotation);
    // Box added a BoxCollider, which is found here through its base type.
    o.GetComponent<Collider>()->isTrigger(true);
    return o;
  }
  Object& Ball(const std::string& name, Vec3 position, float radius = 0.5f, float mass = 1) {
    Object& o = scene().CreateObject(name);
    o.AddComponent<ContactLog>();
    o.transform().position(position);
    o.AddComponent<SphereCollider>().radius(radius);
    o.AddComponent<Rigidbody>().mass(mass);
    return o;
  }
  // Needs an object that has a Rigidbody, as the pointer is dereferenced unchecked: fine after
  // Ball, but after Box or Trigger one must be added first.
  static Rigidbody& Body(Object& o) { return *o.GetComponent<Rigidbody>(); }
  // Every builder above gives its object a ContactLog first.
  static ContactLog& Log(Object& o) { return *o.GetComponent<ContactLog>(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame();
  }
  static constexpr float kStep = 1.0f / 60.0f;
};

}  // namespace velmo::platform::testing
