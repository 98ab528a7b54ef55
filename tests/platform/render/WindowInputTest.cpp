// The window's events as the game sees them: the pointer in canvas pixels
// through the letterbox, Escape as the back key, focus and minimising as the
// application pause.

#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>

#include <string>

#include "platform/app/Engine.h"
#include "platform/input/Input.h"
#include "platform/backends/desktop/WindowBackend.h"

namespace velmo::platform {
namespace {

using Kind = WindowBackend::Event::Kind;

class WindowInputTest : public ::testing::Test {
 protected:
  // 500x480 (small enough for any virtual screen): the canvas is drawn 270x480
  // in the middle, with 115-pixel bars on both sides.
  WindowBackend window_{500, 480, "input test"};
  Engine engine_;
  Input& input_ = engine_.AddService(std::make_unique<Input>());

  // The window system's own first events (focus on opening) come and go first.
  void SetUp() override { Pump(); }

  void Pump() {
    ASSERT_TRUE(window_.PumpEvents(engine_));
    engine_.RunFrame();
  }
};

TEST_F(WindowInputTest, PointerArrivesInCanvasPixels) {
  window_.Queue({Kind::Press, {250, 240}});
  Pump();
  EXPECT_TRUE(input_.GetPointerDown());
  EXPECT_NEAR(input_.pointerPosition().x, 540, 1);
  EXPECT_NEAR(input_.pointerPosition().y, 960, 1);
  window_.Queue({Kind::Move, {115, 0}});
  Pump();
  EXPECT_NEAR(input_.pointerPosition().x, 0, 1);
  EXPECT_NEAR(input_.pointerPosition().y, 0, 1);
  window_.Queue({Kind::Release, {385, 480}});
  Pump();
  EXPECT_TRUE(input_.GetPointerUp());
  EXPECT_NEAR(input_.pointerPosition().x, 1080, 1);
  EXPECT_NEAR(input_.pointerPosition().y, 1920, 1);
}

// The window itself is never multisampled (one window, made once); frames are
// drawn into a multisampled target unless a software rasterizer draws them.
TEST_F(WindowInputTest, AWindowDrawnInSoftwareGoesWithoutMultisampling) {
  GLint samples = -1;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glGetIntegerv(GL_SAMPLES, &samples);
  EXPECT_EQ(samples, 0) << "the window's own framebuffer";
  const std::string renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  EXPECT_EQ(window_.samples(), renderer.find("llvmpipe") != std::string::npos ? 0 : 4) << renderer;
}

TEST_F(WindowInputTest, MovesWithoutAPressAndStrayReleasesAreIgnored) {
  window_.Queue({Kind::Move, {500, 100}});
  window_.Queue({Kind::Release, {500, 100}});
  Pump();
  EXPECT_FALSE(input_.GetPointerUp());
  EXPECT_FALSE(input_.GetPointer());
}

TEST_F(WindowInputTest, EscapeIsTheBackKey) {
  window_.Queue({Kind::Back, {}});
  Pump();
  EXPECT_TRUE(input_.GetBackKeyDown());
}

TEST_F(WindowInputTest, FocusAndMinimisePauseTheApplication) {
  struct Step {
    Kind kind;
    bool on;
    bool paused;
  };
  for (const Step& s : {Step{Kind::Focus, false, true}, Step{Kind::Focus, true, false}, Step{Kind::Iconify, true, true},
                        Step{Kind::Focus, false, true}, Step{Kind::Iconify, false, true},
                        Step{Kind::Focus, true, false}}) {
    window_.Queue({s.kind, {}, s.on});
    Pump();
    EXPECT_EQ(engine_.appPaused(), s.paused);
  }
}

}  // namespace
}  // namespace velmo::platform
