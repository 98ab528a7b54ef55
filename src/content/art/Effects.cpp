#include "content/art/Effects.h"

namespace velmo::content::art {

ParticleSettings GemBurst(Color gem) {
  ParticleSettings s;
  s.shape = ParticleSettings::Shape::Sphere;
  s.burst = 24;
  s.lifetime = 0.55f;
  s.speedMin = 3;
  s.speedMax = 7;
  s.sizeStart = 0.28f;
  s.sizeEnd = 0;
  s.colorStart = gem;
  s.colorEnd = Color::Hex(0xffffff, 0);
  s.gravity = {0, -6, 0};
  s.drag = 2.5f;
  return s;
}

ParticleSettings SpeedLines() {
  ParticleSettings s;
  s.shape = ParticleSettings::Shape::Cone;
  s.coneAngle = 4;
  s.spawnRadius = 3.5f;
  s.burst = 0;
  s.rate = 60;
  s.duration = -1;
  s.lifetime = 0.35f;
  s.speedMin = -40;
  s.speedMax = -30;
  s.sizeStart = 0.03f;
  s.sizeEnd = 0.02f;
  s.colorStart = Color::Hex(0xffffff, 0.85f);
  s.colorEnd = Color::Hex(0xffffff, 0);
  s.gravity = {};
  s.drag = 0;
  s.streaks = true;
  s.streakLength = 0.05f;
  s.worldSpace = false;
  return s;
}

ParticleSettings LandingPuff() {
  // A faint ring of dust at the ball's rim that fades out well inside the
  // 0.3 s the landing effect stays shown, so it never ends in a cut.
  ParticleSettings s;
  s.shape = ParticleSettings::Shape::Ring;
  s.spawnRadius = 0.45f;
  s.burst = 10;
  s.lifetime = 0.26f;
  s.speedMin = 1.0f;
  s.speedMax = 1.8f;
  s.sizeStart = 0.1f;
  s.sizeEnd = 0.28f;
  s.colorStart = Color::Hex(0xf4efe6, 0.35f);
  s.colorEnd = Color::Hex(0xf4efe6, 0);
  s.gravity = {0, 0.8f, 0};
  s.drag = 5;
  return s;
}

}  // namespace velmo::content::art
