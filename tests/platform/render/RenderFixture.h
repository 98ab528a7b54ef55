#pragma once
// A small lit scene drawn for real: a grey floor, a red ball in front of the
// camera and a blue pillar far down the track, with either backend.

#include <memory>
#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/math/Color.h"
#include "platform/render/CurvedWorld.h"
#include "platform/render/DrawingBackend.h"
#include "platform/backends/gl/Renderer.h"
#include "platform/scene/Camera.h"
#include "platform/scene/Object.h"

namespace velmo::platform::testing {

enum class BackendKind { Window, Offscreen, OffscreenEs };

struct Pixel {
  int r, g, b;
};

class RenderScene {
 public:
  static constexpr int kWidth = 270, kHeight = 480;
  static constexpr Vec3 kBallPosition{0, 0.5f, 0};
  static constexpr Vec3 kPillarPosition{0, 2, 45};
  static const Color kBall;
  static const Color kPillar;

  explicit RenderScene(BackendKind kind);

  Engine& engine() { return *engine_; }
  Renderer& renderer() { return *renderer_; }
  Object& ball() { return *ball_; }
  CurvedWorld& bend() { return *bend_; }
  Camera& camera() { return *camera_; }

  // Runs one frame and reads it back.
  void Draw();
  Pixel At(int x, int y) const;
  // The framebuffer pixel where a world point lands, through the camera.
  void Project(Vec3 world, int& x, int& y) const;
  // Mean x of the pixels that look like `c`; -1 when none do.
  float MeanXOf(Color c) const;

 private:
  std::unique_ptr<DrawingBackend> backend_;
  std::unique_ptr<Engine> engine_;
  Renderer* renderer_ = nullptr;
  Object* ball_ = nullptr;
  CurvedWorld* bend_ = nullptr;
  Camera* camera_ = nullptr;
  std::vector<uint8_t> pixels_;
};

// Whether a pixel is close to a colour's hue: its strongest channel matches and stands out.
bool LooksLike(Pixel p, Color c);

}  // namespace velmo::platform::testing
