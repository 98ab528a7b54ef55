#include "platform/widgets/UiPainter.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    ui_.gameOver().SetActive(false);
    Object& screen = ui_.Screen("GamingMenu");
    Object& bar = ui_.Child(screen, "bar", {100, 100}, {400, 100});
    image_ = &bar.AddComponent<Image>();
  }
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
  image_->fillAmount = 0;
  EXPECT_TRUE(Paint().vertices().empty());
}

TEST_F(UiPainterTest, HiddenElementsAndTheirChildrenDrawNothing) {
  EXPECT_FALSE(Paint().vertices().empty());
  image_->object().SetActive(false);
  EXPECT_TRUE(Paint().vertices().empty());
}

TEST_F(UiPainterTest, LabelsDrawFromTheirFacesAtlas) {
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
  EXPECT_EQ(list.runs()[0].count, 4u * 6) << "four glyphs with ink, two triangles each";
}

}  // namespace
}  // namespace velmo::platform::testing
