/*
 * Emits and moves particles on the CPU. Play sets the emission timer and fires the burst; after
 * that OnFrame passes each frame's time to Simulate, which moves the particles, drops expired ones
 * and emits new ones. emitTime_ steers this: negative emits without end, positive is the seconds
 * left, zero has stopped.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo::platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;

// Most particles a setting can have alive at once, so the pool is reserved once.
size_t Capacity(const ParticleSettings& s) {
  // Burst 10, rate 5 and lifetime 1.5 give 10 + 8 + 1 = 19.
  return static_cast<size_t>(std::max(0, s.burst)) + static_cast<size_t>(std::ceil(std::max(0.0f, s.rate) * s.lifetime)) + 1;
}
}  // namespace

float ParticleSystem::Next01() {
  // The state must not be zero, because these shifts would keep it zero.
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play(float share) {
  emitTime_ = settings.duration < 0 ? -1.0f : settings.duration;
  emitDebt_ = 0;
  share_ = std::clamp(share, 0.0f, 1.0f);
  // Particles are only ever drawn: where nothing draws, none are made (and
  // any left from frames that were drawn go).
  if (!engine().drawsFrames()) {
    particles_.clear();
    return;
  }
  particles_.reserve(Capacity(settings));
  Emit(static_cast<int>(std::lround(static_cast<float>(settings.burst) * share_)));
}

void ParticleSystem::Emit(int count) {
  // In world space a particle takes the object's place and turn once, at birth; otherwise it
  // starts around the local origin.
  Vec3 origin = settings.worldSpace ? transform().position() : Vec3{};
  Quat turn = settings.worldSpace ? transform().rotation() : Quat{};
  for (int i = 0; i < count; ++i) {
    Vec3 dir;
    float az = Next01() * 2 * std::numbers::pi_v<float>;
    switch (settings.shape) {
      case ParticleSettings::Shape::Sphere: {
        // Heights are drawn evenly because equal slices of a sphere's height cover equal areas, so
        // directions do not crowd at the poles.
        float y = Next01() * 2 - 1, r = std::sqrt(std::max(0.0f, 1 - y * y));
        dir = {r * std::cos(az), y, r * std::sin(az)};
        break;
      }
      case ParticleSettings::Shape::Cone: {
        float open = std::sin(Next01() * settings.coneAngle * kDegToRad);
        dir = Vec3{open * std::cos(az), open * std::sin(az), 1}.Normalized();
        break;
      }
      case ParticleSettings::Shape::Ring:
        dir = {std::cos(az), 0, std::sin(az)};
        break;
    }
    Vec3 start = settings.shape == ParticleSettings::Shape::Cone
                     ? Vec3{std::cos(az), std::sin(az), 0} * (settings.spawnRadius * (0.4f + 0.6f * Next01()))
                     : dir * settings.spawnRadius;
    float speed = settings.speedMin + (settings.speedMax - settings.speedMin) * Next01();
    Particle p;
    p.position = origin + turn * start;
    p.velocity = turn * dir * speed;
    p.life = settings.lifetime * (0.75f + 0.25f * Next01());
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Held at zero so that strong drag in a long frame stops a particle instead of reversing it:
  // drag 3 with dt 0.5 would give -0.5.
  float keep = std::max(0.0f, 1 - settings.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = p.velocity * keep + settings.gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });

  if (emitTime_ == 0) return;
  // Only time before emission ends counts: with 0.1 s left and dt 0.25, the span is 0.1.
  float span = emitTime_ < 0 ? dt : std::min(dt, emitTime_);
  if (emitTime_ > 0) emitTime_ = std::max(0.0f, emitTime_ - dt);
  // Fractions carry over: at 0.625 particles a frame, the second frame emits one and keeps 0.25.
  emitDebt_ += settings.rate * share_ * span;
  int whole = static_cast<int>(emitDebt_);
  emitDebt_ -= static_cast<float>(whole);
  Emit(whole);
}

void ParticleSystem::OnFrame() { Simulate(engine().clock().deltaTime()); }

}  // namespace velmo::platform
