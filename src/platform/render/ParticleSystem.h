#pragma once
// A particle effect: Play() emits a burst and/or a stream for a while, the
// particles fly, slow down, fall, shrink and fade, and the renderer draws them
// as soft round sprites or as streaks along their motion. Simulated in game
// time in OnFrame, which runs only while frames are drawn: nothing in play
// reads the particles. Randomness comes from the effect's own generator: looks
// never draw from the game's random source.

#include <cstdint>
#include <vector>

#include "platform/math/Vec.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace velmo::platform {

struct ParticleSettings {
  enum class Shape { Sphere, Cone, Ring };
  Shape shape = Shape::Sphere;  // Cone opens along the object's forward; Ring lies flat (xz)
  float coneAngle = 25;         // degrees, half angle
  float spawnRadius = 0;        // particles start this far from the centre
  int burst = 20;               // particles at Play()
  float rate = 0;               // particles per second while emitting
  float duration = 0;           // seconds of emission after Play(); < 0 until Stop()
  float lifetime = 0.6f;
  float speedMin = 2, speedMax = 5;
  float sizeStart = 0.25f, sizeEnd = 0;
  Color colorStart = Color::Hex(0xffffff);
  Color colorEnd = Color::Hex(0xffffff, 0);
  Vec3 gravity{0, -4, 0};
  float drag = 1.5f;            // fraction of speed lost per second
  bool streaks = false;         // stretched along velocity instead of round
  float streakLength = 0.1f;    // seconds of motion a streak spans
  // World-space particles stay where they were emitted; local ones move with the object.
  bool worldSpace = true;
};

struct Particle {
  Vec3 position;  // world or local, after settings.worldSpace
  Vec3 velocity;
  float age = 0;
  float life = 1;
};

class ParticleSystem : public ComponentOf<ParticleSystem> {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings s) : settings(s) {}

  ParticleSettings settings;

  // Starts the effect; `share` scales how many particles it emits (1: all).
  void Play(float share = 1);
  // Ends emission; live particles finish their lives.
  void Stop() { emitTime_ = 0; }
  void Clear() { particles_.clear(); }
  bool isEmitting() const { return emitTime_ != 0; }
  bool isAlive() const { return isEmitting() || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances every particle and the emission by dt seconds.
  void Simulate(float dt);
  void OnFrame() override;
  // Particles are only ever drawn: nothing in play reads them.
  bool FrameHooksOnlyWhenDrawn() const override { return true; }

 private:
  void Emit(int count);
  float Next01();

  std::vector<Particle> particles_;
  float emitTime_ = 0;   // emission seconds left; < 0 forever
  float emitDebt_ = 0;   // fractional particles owed by the rate
  float share_ = 1;      // of the burst and the rate, set by Play
  uint32_t rng_ = 0x9e3779b9u;
};

}  // namespace velmo::platform
