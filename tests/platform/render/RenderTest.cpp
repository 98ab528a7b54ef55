// Renders a known scene through each backend and checks pixels with tolerance.
// The window backend needs a display: CTest runs this under xvfb-run, and a
// missing display is a failure, not a skip.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include "RenderFixture.h"
#include "platform/render/CurvedWorld.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/MeshShapes.h"

namespace velmo::platform::testing {
namespace {

class RenderTest : public ::testing::TestWithParam<BackendKind> {
 protected:
  void SetUp() override { scene_ = std::make_unique<RenderScene>(GetParam()); }
  std::unique_ptr<RenderScene> scene_;
};

TEST_P(RenderTest, ContextIsTheKindAsked) {
  std::string version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  EXPECT_EQ(version.starts_with("OpenGL ES 3"), GetParam() == BackendKind::OffscreenEs) << version;
}

TEST_P(RenderTest, BallShowsItsColourWhereItProjects) {
  scene_->Draw();
  int x, y;
  scene_->Project(RenderScene::kBallPosition, x, y);
  EXPECT_TRUE(LooksLike(scene_->At(x, y), RenderScene::kBall))
      << "pixel " << x << "," << y << " is " << scene_->At(x, y).r << "," << scene_->At(x, y).g << ","
      << scene_->At(x, y).b;
  // Both opaque shapes are one batch each, plus the floor and the sky.
  EXPECT_EQ(scene_->renderer().stats().worldBatches, 3u);
}

TEST_P(RenderTest, HiddenObjectDrawsNothing) {
  scene_->ball().SetActive(false);
  scene_->Draw();
  int x, y;
  scene_->Project(RenderScene::kBallPosition, x, y);
  EXPECT_FALSE(LooksLike(scene_->At(x, y), RenderScene::kBall));
  EXPECT_EQ(scene_->renderer().stats().worldBatches, 2u);
}

TEST_P(RenderTest, BendMovesFarGeometryByItsSign) {
  scene_->Draw();
  float straight = scene_->MeanXOf(RenderScene::kPillar);
  ASSERT_GT(straight, 0) << "the far pillar is not in view";

  for (float bendX : {15.0f, -15.0f}) {
    scene_->bend().bendX(bendX);
    scene_->Draw();
    float bent = scene_->MeanXOf(RenderScene::kPillar);
    ASSERT_GT(bent, 0) << "the pillar left the view at bend " << bendX;
    if (bendX > 0)
      EXPECT_GT(bent, straight + 5) << "a positive X bend turns the far world right";
    else
      EXPECT_LT(bent, straight - 5) << "a negative X bend turns the far world left";
    // The near ball stays put.
    int x, y;
    scene_->Project(RenderScene::kBallPosition, x, y);
    EXPECT_TRUE(LooksLike(scene_->At(x, y), RenderScene::kBall));
  }
}

// A texture seen from afar samples its small levels: with a level missing or
// wrong it would draw black (an incomplete texture) or the wrong colour.
TEST_P(RenderTest, AMinifiedTextureShowsTheAverageOfItsTexels) {
  auto checker = std::make_shared<Texture>(64, 64);
  checker->smooth = false;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) checker->SetPixel(x, y, (x + y) % 2 ? Color::Hex(0x0000ff) : Color::Hex(0xff0000));
  auto material = MakeMaterial(Color::Hex(0xffffff), checker);
  material->unlit = true;
  material->mainTextureScale = {16, 16};
  const Vec3 at{2.5f, 1.5f, 6};
  Object& panel = scene_->engine().scene().CreateObject("Checker");
  panel.AddComponent<MeshRenderer>(shapes::Box({3, 3, 0.2f}), material);
  panel.transform().position(at);
  scene_->Draw();
  int x, y;
  scene_->Project(at, x, y);
  const Pixel p = scene_->At(x, y);
  EXPECT_NEAR(p.r, 128, 24) << "pixel " << x << "," << y << " is " << p.r << "," << p.g << "," << p.b;
  EXPECT_LT(p.g, 24);
  EXPECT_NEAR(p.b, 128, 24);
}

TEST_P(RenderTest, ScreenshotIsThePictureTheRightWayUp) {
  scene_->Draw();
  auto path = std::filesystem::temp_directory_path() / ("velmo-shot-" + std::to_string(::getpid()) + ".png");
  scene_->renderer().SaveScreenshot(path.string());
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(path.string().c_str(), &w, &h, &n, 3);
  std::filesystem::remove(path);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(w, RenderScene::kWidth);
  EXPECT_EQ(h, RenderScene::kHeight);
  int x, y;
  scene_->Project(RenderScene::kBallPosition, x, y);
  const unsigned char* p = data + (static_cast<size_t>(y) * w + x) * 3;
  EXPECT_TRUE(LooksLike({p[0], p[1], p[2]}, RenderScene::kBall)) << "the saved picture is flipped or shifted";
  stbi_image_free(data);
}

TEST_P(RenderTest, ScreenshotToAnUnwritablePathNamesTheFile) {
  scene_->Draw();
  try {
    scene_->renderer().SaveScreenshot("/nonexistent-dir/shot.png");
    FAIL() << "saving into a missing folder succeeded";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent-dir/shot.png"), std::string::npos) << e.what();
  }
}

// OpenGL ES 3.0 is what phones have: the same shaders and calls must draw the same picture there.
INSTANTIATE_TEST_SUITE_P(Backends, RenderTest,
                         ::testing::Values(BackendKind::Window, BackendKind::Offscreen, BackendKind::OffscreenEs),
                         [](const auto& info) {
                           switch (info.param) {
                             case BackendKind::Window: return "Window";
                             case BackendKind::Offscreen: return "Offscreen";
                             default: return "OffscreenEs";
                           }
                         });

}  // namespace
}  // namespace velmo::platform::testing
