#pragma once
// Builders for the ball's part of the scene. Call them from a scene builder;
// BuildBall and BuildGameCamera also let GameManager find the ball and the
// camera follower by type.

#include "platform/scene/Scene.h"

namespace velmo::content {

// Where the ball starts, at the top of the test slope.
inline constexpr platform::Vec3 kBallStart{0, 0.6f, 1};

// Flush track pieces (tag "Path", smooth seams) going down a gentle slope along +z.
void BuildTestSlope(platform::Scene& scene, int pieces = 12);
// The ball: a sphere body with the BallController, tagged "Player".
platform::Object& BuildBall(platform::Scene& scene);
// The drag plane the steering's pointer ray meets: a wide sheet on layer 8
// tagged "ColliderFollow", no collider, kept in front of the camera.
platform::Object& BuildDragPlane(platform::Scene& scene, platform::Object& camera);
// The play area: the whole canvas, telling the ball when the finger is down.
platform::Object& BuildPlayArea(platform::Scene& scene);
// The main camera with its CameraFollow, looking down the slope at the ball.
platform::Object& BuildGameCamera(platform::Scene& scene);
// The curved world's amounts and the CurvedController with its schedule.
platform::Object& BuildWorldBend(platform::Scene& scene);

}  // namespace velmo::content
