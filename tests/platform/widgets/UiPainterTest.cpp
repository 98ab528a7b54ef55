/*
 * Paints small hand-built UI scenes into a draw list and checks the extents, texture runs and mesh
 * placements that come out. The fixture owns one scene, one painter and a bar image; a test
 * changes the components on that bar or hangs children under it, then paints again. Rect
 * coordinates grow downwards, while mesh placements have y up, so the same point changes the sign
 * of its y between the two.
 */
#include "platform/widgets/UiPainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/render/MeshShapes.h"
#include "support/DrawExtent.h"
#include "UiFixture.h"

namespace velmo::platform::testing {
namespace {

using velmo::testing::Extent;
using velmo::testing::Measure;

class UiPainterTest : public ::testing::Test {
 protected:
  // The only shown element: a 400x100 bar at (100, 100) on a bare screen.
  UiPainterTest() {
    // Anything else left active would add to the extents and run counts that the tests compare.
    ui_.gameOver().SetActive(false);
    Object& screen = ui_.Screen("GamingMenu");
    Object& bar = ui_.Child(screen, "bar", {100, 100}, {400, 100});
    image_ = &bar.AddComponent<Image>();
  }
  // Starts from an empty list on each call, so repeated paints never add up. Without an argument
  // both atlases are null, which leaves labels undrawn.
  UiDrawList Paint(const UiFonts& fonts = {}) {
    UiDrawList list;
    painter_.Paint(ui_.engine().scene(), fonts, list);
    return list;
  }
  UiScene ui_;
  UiPainter painter_;
  Image* image_ = nullptr;
};

TEST_F(UiPainterTest, FillAmountShowsThatShareOfTheImage) {
  struct Case {
    Image::Fill fill;
    float amount;
    Extent expected;
  };
  // A quarter of 400 px keeps the left 100 px, x 100 to 200; half of the height keeps the part
  // with the larger y, 150 to 200. An amount above 1 acts as 1.
  for (const Case& c : {Case{Image::Fill::Horizontal, 1, {100, 500, 100, 200}},
                        Case{Image::Fill::Horizontal, 0.25f, {100, 200, 100, 200}},
                        Case{Image::Fill::Vertical, 0.5f, {100, 500, 150, 200}},
                        Case{Image::Fill::Horizontal, 1.5f, {100, 500, 100, 200}}}) {
    image_->fill = c.fill;
    image_->fillAmount = c.amount;
    Extent e = Measure(Paint());
    EXPECT_FLOAT_EQ(e.minX, c.expected.minX);
    EXPECT_FLOAT_EQ(e.maxX, c.expected.maxX);
    EXPECT_FLOAT_EQ(e.minY, c.expected.minY);
    EXPECT_FLOAT_EQ(e.maxY, c.expected.maxY);
  }
  // Zero must give no vertices at all, so there is no extent to compare and the case stays out of
  // the table.
  image_->fillAmount = 0;
  EXPECT_TRUE(Paint().vertices().empty());
}

TEST_F(UiPainterTest, HiddenElementsAndTheirChildrenDrawNothing) {
  // Shows that the bar does draw, so the empty list below comes from SetActive alone.
  EXPECT_FALSE(Paint().vertices().empty());
  image_->object().SetActive(false);
  EXPECT_TRUE(Paint().vertices().empty());
}

TEST_F(UiPainterTest, LabelsDrawFromTheirFacesAtlas) {
  // Only the image component goes off; the object stays active so that its label can draw.
  image_->enabled(false);
  Label& label = image_->object().AddComponent<Label>();
  label.text = "412 m";
  label.shadow = false;
  EXPECT_TRUE(Paint().vertices().empty()) << "without an atlas a label is skipped";
  FontAtlas bold(FontFiles::Bold());
  label.bold = true;
  UiDrawList list = Paint({nullptr, &bold});
  ASSERT_EQ(list.runs().size(), 1u);
  EXPECT_EQ(list.runs()[0].texture, UiTexture::Bold);
  // The text has five characters, but the space gives no quad: 4 glyphs of 6 vertices make 24.
  EXPECT_EQ(list.runs()[0].count, 4u * 6) << "four glyphs with ink, two triangles each";
}

TEST_F(UiPainterTest, AMeshDrawsBetweenWhatComesBeforeAndAfterItFittedToItsRect) {
  // The child's position is relative to the bar at (100, 100), so its rect spans x 200 to 400 and
  // y 100 to 200.
  Object& ball = ui_.Child(image_->object(), "ball", {100, 0}, {200, 100});
  MeshImage& model = ball.AddComponent<MeshImage>();
  model.mesh = shapes::Sphere(0.5f);
  model.material = MakeMaterial(Color::Hex(0xff5b6e));
  Label& label = ui_.Child(image_->object(), "name", {0, 0}, {100, 50}).AddComponent<Label>();
  label.text = "RED";
  FontAtlas regular(FontFiles::Regular());
  UiDrawList list = Paint({&regular, nullptr});
  ASSERT_EQ(list.runs().size(), 3u);
  EXPECT_EQ(list.runs()[0].texture, UiTexture::Plain) << "the bar";
  EXPECT_EQ(list.runs()[1].texture, UiTexture::Mesh);
  EXPECT_EQ(list.runs()[2].texture, UiTexture::Regular) << "the label over the ball";
  ASSERT_EQ(list.meshes().size(), 1u);
  // For a mesh run, first is an index into meshes().
  const UiDrawList::MeshDraw& draw = list.meshes()[list.runs()[1].first];
  EXPECT_EQ(draw.material, model.material.get());

  // The ball fills the rect's smaller side (100 px), centred on (300, 150), y up.
  const Mat4 at = draw.Placement();
  struct Case {
    Vec3 onMesh;
    Vec3 placed;
  };
  // The sphere's diameter of 1 becomes 100 px, so 0.5 on the mesh moves a point by 50: x goes from
  // 300 to 350, y from -150 to -100.
  for (const Case& c : {Case{{0, 0, 0}, {300, -150, 0}}, Case{{0.5f, 0, 0}, {350, -150, 0}},
                        Case{{0, 0.5f, 0}, {300, -100, 0}}, Case{{0, 0, -0.5f}, {300, -150, -50}}}) {
    const Vec3 p = TransformPoint(at, c.onMesh);
    EXPECT_NEAR(p.x, c.placed.x, 1e-3f);
    EXPECT_NEAR(p.y, c.placed.y, 1e-3f);
    EXPECT_NEAR(p.z, c.placed.z, 1e-3f);
  }
  EXPECT_GE(draw.DepthReach(), 50) << "the depth range holds the whole ball";

  model.rotation = Quat::AngleAxis(90, Vec3::Up());
  const Vec3 turned = TransformPoint(Paint({&regular, nullptr}).meshes()[0].Placement(), {0.5f, 0, 0});
  EXPECT_NEAR(std::abs(turned.z), 50, 1e-3f) << "a quarter turn about y takes +x to the depth axis";

  model.color.a = 0;
  EXPECT_TRUE(Paint().meshes().empty()) << "faded out";
}

TEST_F(UiPainterTest, ASlidersKnobSitsOnTheBarWellInsideItsTouchTarget) {
  image_->enabled(false);
  Slider& slider = image_->object().AddComponent<Slider>();
  slider.value(0.5f);
  const Extent e = Measure(Paint());  // the rect: 400 x 100 at (100, 100)
  // The margin is 15 px of the 100 px rect, so what is drawn must lie between y 115 and 185; the
  // height limit of 60 px is stricter still.
  EXPECT_GT(e.minY, 100 + 100 * 0.15f);
  EXPECT_LT(e.maxY, 200 - 100 * 0.15f);
  EXPECT_LT(e.maxY - e.minY, 100 * 0.6f) << "a knob as tall as the target covers the value it shows";
}

}  // namespace
}  // namespace velmo::platform::testing
