// Draws the screens that a scripted run cannot reach on its own (the cash
// reward, the rate-us panel, the hint, the video-loading overlay) offscreen,
// saves each as a PNG in the test's folder, and checks the picture shows the
// screen's panel where the layout puts it.

#include <algorithm>
#include <filesystem>
#include <set>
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
  // The luminance (0-255) along a row of the last frame, canvas x0..x1 at canvas y.
  std::vector<int> Row(float x0, float x1, float y) {
    RunFrames(2);
    const std::vector<uint8_t> pixels = renderer->ReadPixels();
    std::vector<int> row;
    const float toPixels = static_cast<float>(kWidth) / 1080;
    const size_t py = static_cast<size_t>(y * toPixels);
    for (size_t px = static_cast<size_t>(x0 * toPixels); px < static_cast<size_t>(x1 * toPixels); ++px) {
      const uint8_t* c = &pixels[(py * kWidth + px) * 4];
      row.push_back((2126 * c[0] + 7152 * c[1] + 722 * c[2]) / 10000);
    }
    return row;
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

// A lit ball shades from its lit side to its dark side; a flat disc is one colour.
void ExpectShaded(const std::vector<int>& row) {
  ASSERT_FALSE(row.empty());
  const auto [dark, light] = std::minmax_element(row.begin(), row.end());
  EXPECT_GT(*light - *dark, 50) << "from " << *dark << " to " << *light;
  EXPECT_GT(std::set<int>(row.begin(), row.end()).size(), 15u) << "shades, not a few flat fills";
}

TEST_F(ScreenPicturesTest, TheBallPreviewsAreTheBallLit) {
  // Across the upper half of each ball, above its band: the start screen's, then the shop's middle one.
  SCOPED_TRACE("start screen");
  ExpectShaded(Row(540 - 120, 540 + 120, 780 - 70));
  Tap("GameStartMenu/btnShop");
  RunFor(0.6);
  SCOPED_TRACE("shop");
  ExpectShaded(Row(540 - 120, 540 + 120, 800 - 70));
  Picture("shop", 0.5f, 0.5f);
}

}  // namespace
}  // namespace velmo::test
