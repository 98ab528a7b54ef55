#include "platform/render/MeshShapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/MeshFaces.h"

namespace velmo::platform {
namespace {

struct ShapeCase {
  std::string name;
  std::function<MeshPtr()> make;
  Vec3 inside;  // a point inside the solid (or under the plane)
};

class MeshShapesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapesTest, EveryTriangleFacesOutward) {
  velmo::testing::ExpectFacesOutward(*GetParam().make(), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapesTest,
    ::testing::Values(ShapeCase{"Box", [] { return shapes::Box({2, 1, 3}); }, {0, 0, 0}},
                      ShapeCase{"Sphere", [] { return shapes::Sphere(0.5f, 12, 8); }, {0, 0, 0}},
                      ShapeCase{"Cylinder", [] { return shapes::Cylinder(0.5f, 2, 10); }, {0, 0, 0}},
                      ShapeCase{"Cone", [] { return shapes::Cone(0.5f, 1, 9); }, {0, 0, 0}},
                      ShapeCase{"Plane", [] { return shapes::Plane(4, 4); }, {0, -1, 0}},
                      ShapeCase{"Ramp", [] { return shapes::Ramp(2, 1, 4); }, {0, 0.2f, 1}}),
    [](const auto& info) { return info.param.name; });

TEST(MeshTest, BadIndicesAndCountsAreRefusedWithTheReason) {
  std::vector<Vertex> three(3);
  EXPECT_THROW(Mesh(three, {0, 1}), std::invalid_argument);
  EXPECT_THROW(Mesh(three, {0, 1, 3}), std::invalid_argument);
  EXPECT_THROW(shapes::Sphere(1, 2, 8), std::invalid_argument);
  EXPECT_THROW(shapes::FromTriangles({{0, 0, 0}, {1, 0, 0}}), std::invalid_argument);
  try {
    Mesh(three, {0, 1, 7});
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("7"), std::string::npos) << e.what();
  }
}

TEST(MeshTest, BoundsAndFlatNormalsOfCustomTriangles) {
  MeshPtr m = shapes::FromTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  EXPECT_EQ(m->boundsMax(), (Vec3{1, 0, 1}));
  EXPECT_NEAR(m->vertices()[0].normal.y, 1, 1e-6) << "clockwise from above faces up";
}

}  // namespace
}  // namespace velmo::platform
