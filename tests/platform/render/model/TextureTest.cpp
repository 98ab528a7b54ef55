// A texture with a painter is painted once, when its pixels are first wanted,
// and not before: a run that draws nothing never pays for it.

#include "platform/render/Texture.h"

#include <gtest/gtest.h>

namespace velmo::platform {
namespace {

TEST(TextureTest, APainterRunsOnceWhenThePixelsAreFirstRead) {
  int runs = 0;
  Texture t(2, 1, [&](Texture& self) {
    ++runs;
    self.SetPixel(1, 0, Color::Hex(0xff0000));
  }, Color::Hex(0x0000ff));
  EXPECT_EQ(runs, 0);
  EXPECT_FALSE(t.painted());
  const uint64_t before = t.version();
  const auto& px = t.pixels();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(t.painted());
  EXPECT_NE(t.version(), before) << "a GPU copy made before painting would be remade";
  EXPECT_EQ(px[2], 255) << "the fill where the painter did not paint";
  EXPECT_EQ(px[4], 255) << "the painter's own pixel";
  t.pixels();
  EXPECT_EQ(runs, 1);
}

TEST(TextureTest, WritingBeforeAnyReadPaintsFirstSoTheWriteLasts) {
  Texture t(1, 1, [](Texture& self) { self.SetPixel(0, 0, Color::Hex(0x00ff00)); });
  t.SetPixel(0, 0, Color::Hex(0xffffff));
  EXPECT_EQ(t.pixels()[0], 255);
  EXPECT_EQ(t.pixels()[1], 255);
}

TEST(TextureTest, ASizeThatIsNotPositiveIsRefusedPaintedOrNot) {
  EXPECT_THROW(Texture(0, 4), std::invalid_argument);
  EXPECT_THROW(Texture(4, -1, [](Texture&) {}), std::invalid_argument);
}

}  // namespace
}  // namespace velmo::platform
