// Mipmap levels made on the CPU: halving sizes as GL counts them, averages
// rounded to nearest, odd sides weighted so that no texel is dropped, and the
// four channels kept apart.

#include "platform/render/MipLevels.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace velmo::platform {
namespace {

// A grey image: every texel's four channels hold the same value.
std::vector<uint8_t> Grey(const std::vector<int>& values) {
  std::vector<uint8_t> rgba;
  // Values must lie from 0 to 255, as the cast keeps just the low byte.
  for (int v : values) rgba.insert(rgba.end(), 4, static_cast<uint8_t>(v));
  return rgba;
}

TEST(MipLevelsTest, EachTexelIsTheWeightedAverageBelowIt) {
  // Texels are listed row by row. An even side averages pairs; an odd one weights three neighbours
  // 1, 2, 1, so {0, 100, 255} gives (0 + 200 + 255) / 4 = 113.75, rounded to 114. Five texels make
  // two results that both use the middle one: 100 / 4 = 25 each. In the 3x3 case the centre weighs
  // 4 of 16: 255 * 4 / 16 = 63.75, so 64.
  struct Case {
    const char* what;
    int width, height;
    std::vector<int> texels;
    int outWidth, outHeight;
    std::vector<int> expected;
  } cases[] = {
      {"a 2x2 block, 191.25 rounds down", 2, 2, {0, 255, 255, 255}, 1, 1, {191}},
      {"a half rounds up", 2, 1, {1, 2}, 1, 1, {2}},
      {"pairs along an even side", 4, 1, {10, 20, 30, 40}, 2, 1, {15, 35}},
      {"an odd side weights 1, 2, 1", 3, 1, {0, 100, 255}, 1, 1, {114}},
      {"the same down a column", 1, 3, {0, 100, 255}, 1, 1, {114}},
      {"an odd side shares its middle texels, dropping none", 5, 1, {0, 0, 100, 0, 0}, 2, 1, {25, 25}},
      {"odd both ways: 1-2-1 squared", 3, 3, {0, 0, 0, 0, 255, 0, 0, 0, 0}, 1, 1, {64}},
      {"a flat image stays flat", 4, 2, {77, 77, 77, 77, 77, 77, 77, 77}, 2, 1, {77, 77}},
  };
  for (const Case& c : cases) {
    const MipLevel level = HalveRgba(Grey(c.texels), c.width, c.height);
    EXPECT_EQ(level.width, c.outWidth) << c.what;
    EXPECT_EQ(level.height, c.outHeight) << c.what;
    EXPECT_EQ(level.pixels, Grey(c.expected)) << c.what;
  }
}

TEST(MipLevelsTest, ChannelsAreAveragedApart) {
  const std::vector<uint8_t> two = {255, 0, 10, 255, 0, 0, 250, 0};
  // 255 and 0 average to 127.5 and round up to 128. The second texel has alpha 0 yet its 250
  // counts in full, (10 + 250) / 2 = 130: colour is not weighted by alpha.
  EXPECT_EQ(HalveRgba(two, 2, 1).pixels, (std::vector<uint8_t>{128, 0, 130, 128}));
}

TEST(MipLevelsTest, TheChainEndsAtOneByOneAsGlCountsLevels) {
  MipLevel level{64, 32, std::vector<uint8_t>(64 * 32 * 4, 9)};
  std::vector<std::pair<int, int>> sizes;
  // Each level is made from the one before. The loop has to stop at 1x1, which HalveRgba refuses;
  // at 2x1 it must go on, with the height staying at 1.
  while (level.width > 1 || level.height > 1) {
    level = HalveRgba(level.pixels, level.width, level.height);
    sizes.emplace_back(level.width, level.height);
  }
  const std::vector<std::pair<int, int>> expected = {{32, 16}, {16, 8}, {8, 4}, {4, 2}, {2, 1}, {1, 1}};
  EXPECT_EQ(sizes, expected);
  // Six halvings of equal texels must not let rounding shift the value.
  EXPECT_EQ(level.pixels, Grey({9}));
}

TEST(MipLevelsTest, ABadImageIsRefused) {
  // A 2x2 image needs 4 * 4 = 16 bytes, and three texels give 12.
  EXPECT_THROW(HalveRgba(Grey({1, 2, 3}), 2, 2), std::invalid_argument) << "too few texels";
  EXPECT_THROW(HalveRgba({}, 0, 0), std::invalid_argument) << "no size";
  EXPECT_THROW(HalveRgba(Grey({5}), 1, 1), std::invalid_argument) << "nothing below 1x1";
}

}  // namespace
}  // namespace velmo::platform
