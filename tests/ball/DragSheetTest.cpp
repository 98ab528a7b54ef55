// Where a pointer's ray meets the drag sheet, worked out without the physics.

#include <gtest/gtest.h>

#include <optional>

#include "ball/DragSheet.h"
#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo::test {
namespace {

using platform::Quat;
using platform::Ray;
using platform::Vec3;

// The rows share one fixed sheet, and each changes the ray or its length.
TEST(DragSheetTest, MeetsARayOnlyOnItsFaceWithinReach) {
  platform::Engine engine;
  platform::Object& plane = engine.scene().CreateObject("ColliderFollow");
  // Turned to face along z, and the sheet moved 5 along its own normal: it lies at z = 15.
  plane.transform().SetPositionAndRotation({0, 0, 10}, Quat::Euler({90, 0, 0}));
  auto& sheet = plane.AddComponent<DragSheet>();
  // The sheet reaches 20 to each side of its center, so the ray at x = 20.5 passes beside it.
  sheet.size = {40, 40};
  sheet.center = {0, 5, 0};
  // The slanted ray climbs 0.8 in z per unit and needs 15 / 0.8 = 18.75 units to reach the sheet,
  // which puts x at 3 + 0.6 * 18.75 = 14.25. A ray from behind also counts as a hit, but one that
  // runs parallel to the sheet does not.
  struct Case {
    const char* what;
    Ray ray;
    float length;
    std::optional<Vec3> hit;
  } cases[] = {
      {"straight on", {{0, 0, 0}, {0, 0, 1}}, 100, Vec3{0, 0, 15}},
      {"slanted, off the middle", {{3, 0, 0}, Vec3{0.6f, 0, 0.8f}}, 100, Vec3{14.25f, 0, 15}},
      {"from behind it", {{0, 0, 30}, {0, 0, -1}}, 100, Vec3{0, 0, 15}},
      {"along it", {{0, 0, 0}, {1, 0, 0}}, 100, std::nullopt},
      {"pointing away", {{0, 0, 0}, {0, 0, -1}}, 100, std::nullopt},
      {"short of it", {{0, 0, 0}, {0, 0, 1}}, 14.9f, std::nullopt},
      {"beside its edge", {{20.5f, 0, 0}, {0, 0, 1}}, 100, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto hit = sheet.Hit(c.ray, c.length);
    ASSERT_EQ(hit.has_value(), c.hit.has_value()) << c.what;
    if (!hit) continue;
    EXPECT_NEAR(hit->x, c.hit->x, 1e-4f) << c.what;
    EXPECT_NEAR(hit->y, c.hit->y, 1e-4f) << c.what;
    EXPECT_NEAR(hit->z, c.hit->z, 1e-4f) << c.what;
  }
}

// The sheet is met where it is now: moving it, its parent or its center after
// a ray has met it moves where the next ray meets it.
TEST(DragSheetTest, MeetsARayWhereTheSheetIsAfterItMoves) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(platform::Object& parent, platform::Object& plane, DragSheet& sheet);
    // The z of the hit, with 0 standing for a miss. It is the sheet's position plus its center's
    // offset along the normal: 20 + 5 when the sheet moves, 13 + 5 when its parent does, 10 + 1
    // for the new center. The parent's y scale of 2 doubles only the offset, giving 10 + 10.
    float wantZ;
  } cases[] = {
      {"nothing changed", [](platform::Object&, platform::Object&, DragSheet&) {}, 15},
      {"the sheet moved", [](platform::Object&, platform::Object& plane,
                             DragSheet&) { plane.transform().localPosition({0, 0, 20}); }, 25},
      {"its parent moved", [](platform::Object& parent, platform::Object&,
                              DragSheet&) { parent.transform().position({0, 0, 3}); }, 18},
      {"its parent grew", [](platform::Object& parent, platform::Object&,
                             DragSheet&) { parent.transform().localScale({1, 2, 1}); }, 20},
      {"its center moved", [](platform::Object&, platform::Object&, DragSheet& sheet) { sheet.center = {0, 1, 0}; },
       11},
      {"it turned away", [](platform::Object&, platform::Object& plane,
                            DragSheet&) { plane.transform().localRotation(Quat::Euler({0, 0, 0})); }, 0},
  };
  const Ray straight{{0, 0, 0}, {0, 0, 1}};
  for (const Case& c : cases) {
    // A new engine for each row, so one change does not add to the next.
    platform::Engine engine;
    platform::Object& parent = engine.scene().CreateObject("Rig");
    platform::Object& plane = engine.scene().CreateObject("ColliderFollow");
    plane.SetParent(&parent);
    plane.transform().SetPositionAndRotation({0, 0, 10}, Quat::Euler({90, 0, 0}));
    auto& sheet = plane.AddComponent<DragSheet>();
    sheet.size = {40, 40};
    sheet.center = {0, 5, 0};
    // This first hit matters: a pose remembered from it would be out of date after the change, and
    // the second hit would then show the old z.
    ASSERT_TRUE(sheet.Hit(straight, 100).has_value()) << c.what;
    c.change(parent, plane, sheet);
    const auto hit = sheet.Hit(straight, 100);
    // Without its turn the sheet's normal is y, so a ray along z never crosses it.
    if (c.wantZ == 0) {
      EXPECT_FALSE(hit.has_value()) << c.what << ": the ray runs along it";
      continue;
    }
    ASSERT_TRUE(hit.has_value()) << c.what;
    EXPECT_NEAR(hit->z, c.wantZ, 1e-4f) << c.what;
  }
}

}  // namespace
}  // namespace velmo::test
