/*
 * Checks the layout of text into glyph quads, the UTF-8 decoder and the errors for bad font files.
 * The layout tests share one font atlas, built once for the suite. Each calls LayoutText with a
 * style and a box, then compares the returned metrics and the outermost quad edges with that box.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace velmo::platform {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { font_ = std::make_unique<FontAtlas>(FontFiles::Regular()); }
  static void TearDownTestSuite() { font_.reset(); }
  static std::unique_ptr<FontAtlas> font_;

  static float MinX(const std::vector<GlyphQuad>& q) {
    // Starts beyond any real coordinate, so the first quad replaces it; with no quads it is
    // returned as it is.
    float m = 1e9f;
    for (const auto& g : q) m = std::min(m, g.x0);
    return m;
  }
  static float MaxX(const std::vector<GlyphQuad>& q) {
    float m = -1e9f;
    for (const auto& g : q) m = std::max(m, g.x1);
    return m;
  }
};
std::unique_ptr<FontAtlas> TextLayoutTest::font_;

TEST_F(TextLayoutTest, CentredTextSitsInTheMiddleOfItsBox) {
  std::vector<GlyphQuad> q;
  TextStyle style;
  style.size = 60;
  TextMetrics m = LayoutText(*font_, "PLAY", style, {100, 100, 600, 200}, q);
  ASSERT_EQ(q.size(), 4u);
  // The box runs from 100 to 700, so its middle is 400. The tolerance is there because visible
  // glyph edges need not match the widths used to place them.
  EXPECT_NEAR((MinX(q) + MaxX(q)) / 2, 400, 8);
  EXPECT_EQ(m.lines, 1);
  EXPECT_FLOAT_EQ(m.scale, 60 / font_->pixelHeight());
}

TEST_F(TextLayoutTest, WrapBreaksBetweenWordsWithinTheWidth) {
  std::vector<GlyphQuad> q;
  TextStyle style;
  style.size = 40;
  style.wrap = true;
  // Turned off so that wrapping alone has to keep the text within the width.
  style.shrinkToFit = false;
  style.align = TextAlign::TopLeft;
  TextMetrics m = LayoutText(*font_, "Rate us five stars if you enjoy the game", style, {0, 0, 300, 1000}, q);
  EXPECT_GT(m.lines, 1);
  EXPECT_LE(m.width, 300);
  EXPECT_LE(MaxX(q), 300 + 1);
}

TEST_F(TextLayoutTest, ShrinkMakesTooLongTextFitItsBox) {
  std::vector<GlyphQuad> q;
  TextStyle style;
  style.size = 120;
  TextMetrics m = LayoutText(*font_, "1234567890 m", style, {0, 0, 300, 120}, q);
  // A scale below the one for size 120 proves that the text was shrunk, not cut off.
  EXPECT_LT(m.scale, 120 / font_->pixelHeight());
  EXPECT_LE(m.width, 300 + 0.5f);
  EXPECT_GE(MinX(q), -0.5f);
  EXPECT_LE(MaxX(q), 300.5f);
}

TEST_F(TextLayoutTest, LineBreaksAndRightAlignment) {
  std::vector<GlyphQuad> q;
  TextStyle style;
  style.size = 40;
  style.align = TextAlign::Right;
  TextMetrics m = LayoutText(*font_, "a\nbb", style, {0, 0, 500, 500}, q);
  EXPECT_EQ(m.lines, 2);
  EXPECT_NEAR(MaxX(q), 500, 6);
}

TEST(Utf8Test, DecodesAndReplacesMalformedBytes) {
  struct Case {
    std::string text;
    std::vector<uint32_t> codepoints;
  };
  // A broken sequence costs one replacement character: in E2 28 the second byte is no
  // continuation, so it is decoded again as '('.
  for (const Case& c : {Case{"a\xC3\xA9", {'a', 0xE9}}, Case{"\xE2\x82\xAC", {0x20AC}}, Case{"\xC3", {0xFFFD}},
                        Case{"\xFFz", {0xFFFD, 'z'}}, Case{"\xE2\x28", {0xFFFD, '('}}}) {
    std::vector<uint32_t> got;
    // NextCodepoint moves i on itself. It must do so for malformed bytes too, or this loop would
    // not end.
    for (size_t i = 0; i < c.text.size();) got.push_back(NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codepoints);
  }
}

TEST(FontAtlasTest, BadFontFilesAreNamed) {
  EXPECT_THROW(
      {
        try {
          FontAtlas atlas("/nonexistent/font.ttf");
        } catch (const std::runtime_error& e) {
          EXPECT_NE(std::string(e.what()).find("/nonexistent/font.ttf"), std::string::npos);
          // Thrown again so that EXPECT_THROW still sees the exception after its text was checked.
          throw;
        }
      },
      std::runtime_error);
  // Names a file that is not a font, where the path above does not exist.
  EXPECT_THROW(FontAtlas("/etc/hostname"), std::runtime_error);
}

}  // namespace
}  // namespace velmo::platform
