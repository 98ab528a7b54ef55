#pragma once
// The game's stock effects, tuned for the bright look of the track.

#include "platform/render/ParticleSystem.h"

namespace velmo::content::art {

using platform::Color;
using platform::ParticleSettings;

// A quick pop of sparks where a gem was picked up.
ParticleSettings GemBurst(Color gem = Color::Hex(0x5ff3ff));
// Thin white streaks flying past the camera while it moves fast; attach in front of the camera.
ParticleSettings SpeedLines();
// A low ring of dust where the ball lands.
ParticleSettings LandingPuff();

}  // namespace velmo::content::art
