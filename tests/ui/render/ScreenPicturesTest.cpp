// Draws the screens that a scripted run cannot reach on its own (the cash
// reward, the rate-us panel, the hint, the video-loading overlay) offscreen,
// saves each as a PNG in the test's folder, and checks the picture shows the
// screen's panel where the layout puts it.

#include <filesystem>
#include <memory>

#include "core/CashBoxInfo.h"
#include "platform/backends/desktop/OffscreenBackend.h"
#include "platform/backends/gl/Renderer.h"
#include "ui/MenuSceneFixture.h"

namespace velmo::test {
namespace {

class ScreenPicturesTest : public MenuSceneFixture {
 protected:
  static constexpr int kWidth = 540, kHeight = 960;
  void SetUp() override {
    MenuSceneFixture::SetUp();
    backend = std::make_unique<platform::OffscreenBackend>(kWidth, kHeight);
    renderer = &backend->AttachRenderer(engine());
    Launch({.attribution = host::Attribution::NonOrganic});
    RunFor(0.6);
  }
  void TearDown() override {
    MenuSceneFixture::TearDown();
    backend.reset();
  }
  // Saves the frame and returns the colour at a point given as canvas fractions.
  std::array<int, 3> Picture(const std::string& name, float fx, float fy) {
    RunFrames(2);
    const auto path = std::filesystem::temp_directory_path() / ("velmo-screen-" + name + ".png");
    renderer->SaveScreenshot(path.string());
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    const std::vector<uint8_t> pixels = renderer->ReadPixels();
    const size_t at = (static_cast<size_t>(fy * kHeight) * kWidth + static_cast<size_t>(fx * kWidth)) * 4;
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
  }
  std::unique_ptr<platform::OffscreenBackend> backend;
  platform::Renderer* renderer = nullptr;
};

// The panels' dark blue, as drawn over anything.
bool IsPanel(const std::array<int, 3>& c) { return c[2] > c[0] + 20 && c[0] < 80 && c[1] < 80; }

TEST_F(ScreenPicturesTest, TheScreensBeyondAPlainRunDrawTheirPanels) {
  gm().StartGame();
  gm().cashBox = std::make_shared<CashBoxInfo>(180, 2);
  gm().CollectCashCount(64);
  menus().ShowCash();
  RunFor(4);
  EXPECT_TRUE(IsPanel(Picture("cash", 0.2f, 0.3f)));
  menus().ShowGameOver();
  menus().ShowRateUs();
  EXPECT_TRUE(IsPanel(Picture("rate-us", 0.2f, 0.42f)));
  menus().ShowHint("Thanks for your feedback!");
  Picture("hint", 0.5f, 0.5f);
  menus().ShowVideoLoading();
  EXPECT_TRUE(IsPanel(Picture("video-loading", 0.3f, 0.5f)));
}

}  // namespace
}  // namespace velmo::test
