/*
 * Checks by worked numbers a keyframed clip played on a transform, a bend of view space points,
 * and the fit of a canvas into a window. The animator is stepped by hand through Advance, so no
 * engine frame has to run. The letterbox tests go both ways, from window size to pixel rectangle
 * and from window point back to canvas units; a canvas height other than the default has to be
 * passed in both directions.
 */
#include <gtest/gtest.h>

#include "platform/app/Engine.h"
#include "platform/render/CurvedWorld.h"
#include "platform/render/Letterbox.h"
#include "platform/render/TransformAnimator.h"
#include "platform/scene/Object.h"

namespace velmo::platform {
namespace {

TEST(TransformAnimatorTest, TriggerPlaysTheClipAndRestoresTheRestPose) {
  Engine engine;
  Object& o = engine.scene().CreateObject("btnPlay");
  o.transform().localPosition({1, 2, 3});
  auto& anim = o.AddComponent<TransformAnimator>();
  anim.clips.push_back({"Pop", {{0, {}, {}, {1, 1, 1}}, {0.1f, {0, 1, 0}, {0, 0, 10}, {1.5f, 1.5f, 1.5f}}, {0.2f, {}, {}, {1, 1, 1}}}});
  anim.SetTrigger("Pop");
  anim.Advance(0.05f);
  // Halfway to the key at 0.1 s: the scale is 1 + 0.5 * 0.5 = 1.25, and half of the key's offset
  // of 1 adds to the resting y, 2 + 0.5 = 2.5.
  EXPECT_NEAR(o.transform().localScale().x, 1.25f, 1e-5);
  EXPECT_NEAR(o.transform().localPosition().y, 2.5f, 1e-5);
  // This brings the clip to its peak, y 3 and scale 1.5. If the next trigger took that as the rest
  // pose, the object would stay displaced when the clip ends.
  anim.Advance(0.05f);
  anim.SetTrigger("Pop");  // again mid-clip: restarts from the same rest pose
  anim.Advance(0.3f);
  EXPECT_FALSE(anim.isPlaying());
  EXPECT_EQ(o.transform().localPosition(), (Vec3{1, 2, 3}));
  EXPECT_NEAR(o.transform().localScale().x, 1, 1e-6);
  EXPECT_THROW(anim.SetTrigger("Spin"), std::invalid_argument);
}

TEST(CurvedWorldTest, BendGrowsWithDepthAndSpareThePointsBehind) {
  struct Case {
    Vec3 view;
    float bx, by;
    Vec3 expected;
  };
  const float k = CurvedWorld::kBendScale;
  // The shift grows with depth squared, added in x and subtracted in y: at depth 20 a bend of 5
  // gives 2 - 5 * k * 400. A negative z is behind the eye and must come back unchanged.
  for (const Case& c : {Case{{0, 0, 10}, 10, 0, {10 * k * 100, 0, 10}}, Case{{1, 2, 20}, 0, 5, {1, 2 - 5 * k * 400, 20}},
                        Case{{0, 0, -5}, 10, 10, {0, 0, -5}}, Case{{0, 0, 30}, -10, 0, {-10 * k * 900, 0, 30}}}) {
    Vec3 got = CurvedWorld::BendViewPoint(c.view, c.bx, c.by);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5);
    EXPECT_EQ(got.z, c.expected.z);
  }
}

TEST(LetterboxTest, CanvasFitsAndWindowPointsMapBack) {
  struct Case {
    int w, h;
    PixelRect fit;
  };
  // The canvas is 9:16. In a 1000x960 window the height is the limit: 960 * 9 / 16 = 540 wide,
  // which leaves (1000 - 540) / 2 = 230 on each side.
  for (const Case& c : {Case{540, 960, {0, 0, 540, 960}}, Case{1000, 960, {230, 0, 540, 960}},
                        Case{540, 1200, {0, 120, 540, 960}}}) {
    PixelRect r = FitCanvas(c.w, c.h);
    EXPECT_EQ(r.x, c.fit.x);
    EXPECT_EQ(r.y, c.fit.y);
    EXPECT_EQ(r.width, c.fit.width);
    EXPECT_EQ(r.height, c.fit.height);
  }
  // The bar comes off before scaling up to the 1080 wide canvas: (500 - 230) * 1080 / 540 = 540.
  Vec2 centre = WindowToCanvas({500, 480}, 1000, 960);
  EXPECT_NEAR(centre.x, 540, 1e-3);
  EXPECT_NEAR(centre.y, 960, 1e-3);
  EXPECT_LT(WindowToCanvas({100, 480}, 1000, 960).x, 0) << "a click on the bar lands off the canvas";
  EXPECT_EQ(FitCanvas(0, 100).width, 0);
}

// A canvas extended to the screen's shape fills a phone held upright and its
// points map back onto the taller canvas; past 9:21 the rest is barred.
TEST(LetterboxTest, TallerScreensGetATallerCanvasThatFillsThem) {
  struct Case {
    int w, h;
    float canvasHeight;
    PixelRect fit;
  };
  // 844x390 is too wide, so the height stays 1920 and the fit is 390 * 9 / 16, or 219 whole
  // pixels, with a bar of 312. 300x1000 is past the limit: the height stops at 1080 * 21 / 9 =
  // 2520, which fills 700 pixels and leaves bars of 150. A width of 0 falls back to 1920, as there
  // is no ratio to work from.
  for (const Case& c : {Case{540, 960, 1920, {0, 0, 540, 960}}, Case{390, 844, 1080.0f * 844 / 390, {0, 0, 390, 844}},
                        Case{844, 390, 1920, {312, 0, 219, 390}}, Case{300, 1000, 2520, {0, 150, 300, 700}},
                        Case{0, 844, 1920, {0, 0, 0, 0}}}) {
    const float height = CanvasHeightToFill(c.w, c.h);
    EXPECT_NEAR(height, c.canvasHeight, 1e-2) << c.w << "x" << c.h;
    PixelRect r = FitCanvas(c.w, c.h, height);
    EXPECT_EQ(r.x, c.fit.x) << c.w << "x" << c.h;
    EXPECT_EQ(r.y, c.fit.y) << c.w << "x" << c.h;
    EXPECT_EQ(r.width, c.fit.width) << c.w << "x" << c.h;
    EXPECT_EQ(r.height, c.fit.height) << c.w << "x" << c.h;
  }
  const float tall = CanvasHeightToFill(390, 844);
  Vec2 bottom = WindowToCanvas({195, 844}, 390, 844, tall);
  EXPECT_NEAR(bottom.x, 540, 1e-3);
  EXPECT_NEAR(bottom.y, tall, 1e-2) << "the screen's bottom edge is the canvas's";
}

}  // namespace
}  // namespace velmo::platform
