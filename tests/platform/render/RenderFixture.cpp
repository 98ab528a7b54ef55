/*
 * Builds a small scene on a real drawing backend and lets tests ask about the resulting pixels.
 * The constructor makes the backend, then the engine, attaches the renderer and fills the scene.
 * Draw must run before At or MeanXOf, because both read the pixel copy it stores, while Project
 * uses only the camera and can tell a test where to look.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Letterbox.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"
#include "platform/backends/desktop/OffscreenBackend.h"
#include "platform/backends/desktop/WindowBackend.h"

namespace velmo::platform::testing {

const Color RenderScene::kBall = Color::Hex(0xe0202a);
const Color RenderScene::kPillar = Color::Hex(0x1e3cf0);

RenderScene::RenderScene(BackendKind kind) {
  if (kind == BackendKind::Window)
    backend_ = std::make_unique<WindowBackend>(kWidth, kHeight, "render test");
  else
    backend_ = std::make_unique<OffscreenBackend>(
        kWidth, kHeight, kind == BackendKind::OffscreenEs ? OffscreenBackend::Api::GlEs3 : OffscreenBackend::Api::DesktopGl);
  engine_ = std::make_unique<Engine>();
  engine_->AddService(std::make_unique<Input>());
  renderer_ = &backend_->AttachRenderer(*engine_);
  if (kind == BackendKind::Window) renderer_->SetTarget(kWidth, kHeight);

  Scene& scene = engine_->scene();
  Object& cam = scene.CreateObject("Main Camera");
  cam.transform().position({0, 3, -6});
  cam.transform().LookAt({0, 0.5f, 6});
  camera_ = &cam.AddComponent<Camera>();

  bend_ = &scene.CreateObject("Curved").AddComponent<CurvedWorld>();

  // Unlit materials keep shading from altering the ball and pillar colours that LooksLike searches
  // for.
  auto unlit = [](Color c) {
    auto m = MakeMaterial(c);
    m->unlit = true;
    return m;
  };
  Object& floor = scene.CreateObject("Floor");
  floor.AddComponent<MeshRenderer>(shapes::Plane(12, 200), MakeMaterial(Color::Hex(0x9aa0a8)));
  floor.transform().position({0, 0, 90});

  ball_ = &scene.CreateObject("Ball");
  ball_->transform().position(kBallPosition);
  ball_->AddComponent<MeshRenderer>(shapes::Sphere(0.5f), unlit(kBall));

  Object& pillar = scene.CreateObject("Pillar");
  pillar.transform().position(kPillarPosition);
  pillar.AddComponent<MeshRenderer>(shapes::Box({2, 4, 2}), unlit(kPillar));
}

void RenderScene::Draw() {
  engine_->RunFrame(1.0 / 60);
  pixels_ = renderer_->ReadPixels();
}

Pixel RenderScene::At(int x, int y) const {
  // Clamping means a point projected outside the picture reads the nearest edge pixel instead of
  // indexing out of bounds.
  x = std::clamp(x, 0, kWidth - 1);
  y = std::clamp(y, 0, kHeight - 1);
  // Pixels lie row by row, four bytes each, and the fourth is dropped. At (10, 2) the offset is (2
  // * 270 + 10) * 4 = 2200.
  const uint8_t* p = &pixels_[(static_cast<size_t>(y) * kWidth + x) * 4];
  return {p[0], p[1], p[2]};
}

void RenderScene::Project(Vec3 world, int& x, int& y) const {
  Vec3 canvas = camera_->WorldToScreenPoint(world);
  PixelRect fit = FitCanvas(kWidth, kHeight);
  // The canvas position becomes a fraction of the canvas, is scaled to the fitted rectangle and
  // then shifted by its origin, so letterbox bars are accounted for.
  x = fit.x + static_cast<int>(std::lround(canvas.x / kCanvasWidth * fit.width));
  y = fit.y + static_cast<int>(std::lround(canvas.y / kCanvasHeight * fit.height));
}

float RenderScene::MeanXOf(Color c) const {
  double sum = 0;
  int count = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (LooksLike(At(x, y), c)) {
        sum += x;
        ++count;
      }
  // Columns start at 0, so -1 cannot be mistaken for a real mean.
  return count ? static_cast<float>(sum / count) : -1;
}

bool LooksLike(Pixel p, Color c) {
  const int want[3] = {int(c.r * 255), int(c.g * 255), int(c.b * 255)};
  const int got[3] = {p.r, p.g, p.b};
  // Every channel must be within 60 of the wanted value. Against the ball's red of 224, a red of
  // 170 passes and 160 fails.
  for (int i = 0; i < 3; ++i)
    if (std::abs(want[i] - got[i]) > 60) return false;
  return true;
}

}  // namespace velmo::platform::testing
