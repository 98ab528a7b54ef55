#pragma once
// Separate track pieces laid flush still have edges where they meet, and a ball
// rolling across one meets the next piece's edge with a tilted normal: a bump.
// For colliders with smoothSeams, a contact whose normal is tilted off the
// touched face by less than kMaxSeamTiltDegrees is dropped where another smooth
// surface continues flush beyond the edge: that surface's face contact carries
// the ball across. A real drop-off, with nothing beyond, keeps its edge contact
// (physics internals only).

namespace velmo::platform::physics_detail {

inline constexpr float kMaxSeamTiltDegrees = 30.0f;
// Contacts tilted less than this are as good as on the face and left alone.
inline constexpr float kFaceTiltDegrees = 0.5f;
// How far beyond the edge, and how high above the face, the neighbour is probed.
inline constexpr float kSeamProbeOffset = 0.05f;
inline constexpr float kSeamProbeHeight = 0.1f;
// A neighbour's face counts as flush within this height (Bullet's contact breaking distance).
inline constexpr float kSeamFlushTolerance = 0.02f;

// Sets Bullet's contact-added callback (idempotent); colliders opt in with
// CF_CUSTOM_MATERIAL_CALLBACK.
void InstallSeamSmoothing();

}  // namespace velmo::platform::physics_detail
