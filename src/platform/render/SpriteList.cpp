/*
 * Turns the scene's blob shadows and live particles into one triangle list, rebuilt from nothing
 * at every Build. Both go through Quad, which takes a centre and two half-extent vectors; the
 * cases differ in how they choose those vectors. Quads are appended in component order, with no
 * depth sorting.
 */
#include "platform/render/SpriteList.h"

#include <cmath>

#include "platform/render/BlobShadow.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"

namespace velmo::platform {
namespace {
constexpr float kShadowLift = 0.03f;  // above the ground, so depth testing keeps it visible

// Crossing n with a nearly parallel axis would give a vector close to zero, so a steep normal (|y|
// of 0.9 or more) uses Right instead of Up.
Vec3 AnyPerpendicular(Vec3 n) {
  Vec3 other = std::fabs(n.y) < 0.9f ? Vec3::Up() : Vec3::Right();
  return Cross(n, other).Normalized();
}
}  // namespace

void SpriteList::Quad(Vec3 c, Vec3 a, Vec3 b, float r, float g, float bl, float al) {
  const Vec3 p[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
  const float u[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back({p[i].x, p[i].y, p[i].z, u[i][0], u[i][1], r, g, bl, al});
}

void SpriteList::Build(const Scene& scene, const Mat4& view) {
  vertices_.clear();
  particles_ = 0;
  // The camera's axes in the world: the rows of the view rotation.
  const Vec3 right{view(0, 0), view(0, 1), view(0, 2)};
  const Vec3 up{view(1, 0), view(1, 1), view(1, 2)};
  const Vec3 forward{view(2, 0), view(2, 1), view(2, 2)};

  for (Component* c : scene.components()) {
    if (auto* shadow = dynamic_cast<BlobShadow*>(c); shadow && shadow->isActiveAndEnabled()) {
      BlobShadow::Ground ground;
      float alpha = 0, size = 0;
      if (!shadow->Place(ground, alpha, size)) continue;
      Vec3 n = ground.normal.Normalized();
      Vec3 t = AnyPerpendicular(n);
      Vec3 bt = Cross(n, t);
      Quad(ground.point + n * kShadowLift, t * size, bt * size, 0.05f, 0.04f, 0.12f, alpha);
      continue;
    }
    auto* ps = dynamic_cast<ParticleSystem*>(c);
    if (!ps || !ps->isActiveAndEnabled() || ps->particles().empty()) continue;
    const ParticleSettings& s = ps->settings;
    Mat4 local = s.worldSpace ? Mat4{} : Trs(ps->transform().position(), ps->transform().rotation(), Vec3::One());
    for (const Particle& p : ps->particles()) {
      // A life of zero or less counts as finished: it takes the end size and colour and avoids a
      // division by zero.
      float t = p.life > 0 ? p.age / p.life : 1;
      float size = s.sizeStart + (s.sizeEnd - s.sizeStart) * t;
      Color col = LerpColor(s.colorStart, s.colorEnd, t);
      Vec3 pos = s.worldSpace ? p.position : TransformPoint(local, p.position);
      if (s.streaks) {
        Vec3 vel = s.worldSpace ? p.velocity : ps->transform().rotation() * p.velocity;
        float len = vel.Length() * s.streakLength * 0.5f;
        Vec3 axis = vel.Normalized();
        Vec3 side = Cross(axis, forward).Normalized();
        // len is half the streak, so moving the centre back by it puts the front end at the
        // particle: at speed 4 and streakLength 0.1, len is 0.2 and the quad trails 0.4 behind.
        // When len is below size, size becomes the half length.
        Quad(pos - axis * len, side * size, axis * std::max(len, size), col.r, col.g, col.b, col.a);
      } else {
        Quad(pos, right * size, up * size, col.r, col.g, col.b, col.a);
      }
      ++particles_;
    }
  }
}

}  // namespace velmo::platform
