// The game's own pictures: its effects run their course, the gem's mesh is a
// closed solid facing out, every icon stays inside its box, signs carry their
// words in the game's face.

#include <gtest/gtest.h>

#include <algorithm>

#include "content/art/Effects.h"
#include "content/art/GemMesh.h"
#include "content/art/Icons.h"
#include "content/art/Signs.h"
#include "platform/text/FontAtlas.h"
#include "platform/text/TextBitmap.h"
#include "platform/app/Engine.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Object.h"
#include "support/DrawExtent.h"
#include "support/MeshFaces.h"

namespace velmo::content::art {
namespace {

using namespace platform;
using velmo::testing::Extent;
using velmo::testing::Measure;

TEST(ParticleSystemTest, BurstLivesAndDiesWithinItsLifetime) {
  Engine engine;
  engine.drawsFrames(true);
  Object& o = engine.scene().CreateObject("gemFx");
  o.transform().position({0, 1, 5});
  auto& ps = o.AddComponent<ParticleSystem>(GemBurst());
  ps.Play();
  EXPECT_EQ(ps.particles().size(), static_cast<size_t>(ps.settings.burst));
  for (const Particle& p : ps.particles()) EXPECT_NEAR(Distance(p.position, {0, 1, 5}), 0, 1e-5);
  ps.Simulate(0.1f);
  EXPECT_EQ(ps.particles().size(), static_cast<size_t>(ps.settings.burst));
  for (int i = 0; i < 10; ++i) ps.Simulate(0.1f);
  EXPECT_TRUE(ps.particles().empty());
  EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystemTest, StreamEmitsAtItsRateUntilStopped) {
  Engine engine;
  engine.drawsFrames(true);
  auto& ps = engine.scene().CreateObject("speedLine").AddComponent<ParticleSystem>(SpeedLines());
  ps.Play();
  for (int i = 0; i < 6; ++i) ps.Simulate(0.05f);  // 0.3 s at 60 per second, none old enough to die
  EXPECT_NEAR(static_cast<double>(ps.particles().size()), 18, 1);
  ps.Stop();
  for (int i = 0; i < 20; ++i) ps.Simulate(0.05f);
  EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystemTest, RunsInGameTimeAndLeavesTheGameRandomSourceAlone) {
  Engine a, b;
  a.drawsFrames(true);
  auto& ps = a.scene().CreateObject("puff").AddComponent<ParticleSystem>(LandingPuff());
  ps.Play();
  a.RunFrame();
  b.RunFrame();
  EXPECT_EQ(a.random().Value(), b.random().Value());
  EXPECT_GT(ps.particles()[0].age, 0);
}

TEST(ParticleSystemTest, MakesNothingWhereNothingIsDrawn) {
  Engine engine;
  engine.drawsFrames(true);
  auto& ps = engine.scene().CreateObject("puff").AddComponent<ParticleSystem>(LandingPuff());
  ps.Play();
  ASSERT_FALSE(ps.particles().empty());
  // The drawing stops (the window goes): what was left goes at the next play,
  // and from then on, played again and again (a pooled effect), it makes none.
  engine.drawsFrames(false);
  for (int i = 0; i < 10; ++i) {
    ps.Play();
    engine.RunFrame();
    EXPECT_TRUE(ps.particles().empty());
  }
}

TEST(GemMeshTest, EveryTriangleFacesOutward) { velmo::testing::ExpectFacesOutward(*GemMesh(0.5f, 0.8f, 8), {0, 0, 0}); }

TEST(IconPainterTest, EveryIconDrawsInsideItsBox) {
  for (int i = static_cast<int>(Icon::Play); i <= static_cast<int>(Icon::Calm); ++i) {
    Icon icon = static_cast<Icon>(i);
    UiDrawList list;
    DrawIcon(list, icon, {200, 300, 120, 200}, platform::Color{});
    EXPECT_GE(list.vertices().size(), 3u) << IconName(icon);
    Extent e = Measure(list);
    // The icon's square is 120 wide, centred in the 200 high box: y 340..460.
    EXPECT_GE(e.minX, 200 - 0.5f) << IconName(icon);
    EXPECT_LE(e.maxX, 320 + 0.5f) << IconName(icon);
    EXPECT_GE(e.minY, 340 - 0.5f) << IconName(icon);
    EXPECT_LE(e.maxY, 460 + 0.5f) << IconName(icon);
  }
}

// Dark letters in the middle of a white field, the frame's colour at the edge.
TEST(SignPanelTest, ShowsItsWordsInTheMiddleOfAFramedPanel) {
  TexturePtr sign = SignPanel("LEVEL 7", 256, 96);
  EXPECT_FALSE(sign->painted());
  const auto& px = sign->pixels();
  auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 256 + x) * 4]; };
  EXPECT_GT(at(1, 1)[0], 200);
  EXPECT_LT(at(1, 1)[2], 140) << "the coral frame";
  EXPECT_GT(at(12, 48)[2], 240) << "white inside the frame, left of the words";
  int ink = 0;
  for (int x = 0; x < 256; ++x) ink += at(x, 48)[0] < 80;
  EXPECT_GT(ink, 20) << "letters across the middle row";
}

TEST(TextBitmapTest, LongerTextIsWiderAndAMissingFaceIsNamed) {
  const platform::TextBitmap one = platform::RasterizeLine(platform::FontFiles::Bold(), "1", 40);
  const platform::TextBitmap word = platform::RasterizeLine(platform::FontFiles::Bold(), "LEVEL 11", 40);
  EXPECT_GT(word.width, 4 * one.width);
  EXPECT_EQ(word.height, one.height);
  EXPECT_GE(one.height, 40);
  int covered = 0;
  for (uint8_t c : word.cover) covered += c > 128;
  EXPECT_GT(covered, word.width * word.height / 10);
  EXPECT_EQ(word.At(-1, 0), 0);
  EXPECT_EQ(word.At(word.width, 0), 0);
  try {
    platform::RasterizeLine("/nonexistent/face.ttf", "x", 20);
    ADD_FAILURE() << "no throw";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("/nonexistent/face.ttf"), std::string::npos);
  }
}

}  // namespace
}  // namespace velmo::content::art
