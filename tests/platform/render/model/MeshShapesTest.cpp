/*
 * Checks the ready-made shapes, the merging of parts into one mesh, and the refusal of bad mesh
 * data. Each shape goes through the same facing check, which needs a point on the inner side to
 * tell outward from inward. The Combine tests compare the merged mesh with its source box and rely
 * on parts being laid out in the order given.
 */
#include "platform/render/MeshShapes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/MeshFaces.h"

namespace velmo::platform {
namespace {

struct ShapeCase {
  std::string name;
  // A function and not a mesh, so that the shape is built when its test runs and not while the
  // suite is being registered.
  std::function<MeshPtr()> make;
  Vec3 inside;  // a point inside the solid (or under the plane)
};

class MeshShapesTest : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapesTest, EveryTriangleFacesOutward) {
  velmo::testing::ExpectFacesOutward(*GetParam().make(), GetParam().inside);
}

// The last lambda makes the case's name part of the test's name, so names must be unique and hold
// just letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapesTest,
    ::testing::Values(ShapeCase{"Box", [] { return shapes::Box({2, 1, 3}); }, {0, 0, 0}},
                      ShapeCase{"Sphere", [] { return shapes::Sphere(0.5f, 12, 8); }, {0, 0, 0}},
                      ShapeCase{"Cylinder", [] { return shapes::Cylinder(0.5f, 2, 10); }, {0, 0, 0}},
                      ShapeCase{"Cone", [] { return shapes::Cone(0.5f, 1, 9); }, {0, 0, 0}},
                      ShapeCase{"Plane", [] { return shapes::Plane(4, 4); }, {0, -1, 0}},
                      ShapeCase{"Ramp", [] { return shapes::Ramp(2, 1, 4); }, {0, 0.2f, 1}}),
    [](const auto& info) { return info.param.name; });

// Parts are scaled, turned and moved as one transform, keep their winding and
// their own triangles, and take the palette spot they are given.
TEST(CombineTest, PlacesEachPartAndKeepsItsFacesOutward) {
  const Quat turn = Quat::Euler(0, 90, 0);
  MeshPtr box = shapes::Box();
  // The second part leaves out turn, scale and palette spot, so it also checks that the defaults
  // change nothing.
  MeshPtr both = shapes::Combine({{box, {10, 0, 0}, turn, {2, 1, 1}, Vec2{0.25f, 0.5f}}, {box, {-10, 0, 0}}});
  ASSERT_EQ(both->vertices().size(), 2 * box->vertices().size());
  ASSERT_EQ(both->indices().size(), 2 * box->indices().size());
  const size_t half = box->vertices().size();
  // A part's indices count from its own first vertex, so the second part's must be raised by the
  // number of vertices before it.
  EXPECT_EQ(both->indices()[box->indices().size()], box->indices()[0] + half) << "the second part's indices follow on";
  // Scaled 2 along x, then turned a quarter about y: the long side lies along z.
  EXPECT_NEAR(both->boundsMin().z, -1, 1e-5f);
  EXPECT_NEAR(both->boundsMax().z, 1, 1e-5f);
  // Across x the turned box is 1 wide, so it ends at 10 + 0.5. Scaling after the turn would have
  // given 11.
  EXPECT_NEAR(both->boundsMax().x, 10.5f, 1e-5f);
  for (size_t i = 0; i < half; ++i) {
    EXPECT_EQ(both->vertices()[i].uv, (Vec2{0.25f, 0.5f}));
    EXPECT_EQ(both->vertices()[half + i].uv, box->vertices()[i].uv) << "no palette spot: the part's own";
  }
  velmo::testing::ExpectFacesOutward(*shapes::Combine({{box, {10, 0, 0}, turn, {2, 1, 1}}}), {10, 0, 0});
}

TEST(CombineTest, NormalsOfASquashedPartStayPerpendicularToItsSurface) {
  MeshPtr ball = shapes::Sphere(1, 16, 8);
  // Scaling the normals like the positions would tilt them towards x. They have to be divided by
  // the scale instead, which gives the direction of the gradient below.
  MeshPtr flat = shapes::Combine({{ball, {}, {}, {3, 1, 1}}});
  for (const Vertex& v : flat->vertices()) {
    // The ellipsoid x^2/9 + y^2 + z^2 = 1 has its gradient along (x/9, y, z).
    const Vec3 gradient = Vec3{v.position.x / 9, v.position.y, v.position.z}.Normalized();
    if (gradient.Length() > 0.5f) {
      EXPECT_GT(Dot(v.normal, gradient), 0.999f);
    }
  }
}

TEST(CombineTest, APartWithoutAMeshOrWithAScaleThatIsNotPositiveIsRefused) {
  EXPECT_THROW(shapes::Combine({{nullptr}}), std::invalid_argument);
  // A zero scale flattens the part and cannot be divided by for the normals; a negative one
  // mirrors it and would turn its faces inward.
  EXPECT_THROW(shapes::Combine({{shapes::Box(), {}, {}, {1, 0, 1}}}), std::invalid_argument);
  EXPECT_THROW(shapes::Combine({{shapes::Box(), {}, {}, {-1, 1, 1}}}), std::invalid_argument);
}

TEST(MeshTest, BadIndicesAndCountsAreRefusedWithTheReason) {
  std::vector<Vertex> three(3);
  // Two indices do not make a triangle, and with three vertices the highest valid index is 2, so 3
  // is the first one out of range.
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
  // The edges from the first corner are (0, 0, 1) and (1, 0, 0); their cross product is (0, 1, 0),
  // so the normal points up.
  MeshPtr m = shapes::FromTriangles({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}});
  EXPECT_EQ(m->boundsMax(), (Vec3{1, 0, 1}));
  EXPECT_NEAR(m->vertices()[0].normal.y, 1, 1e-6) << "clockwise from above faces up";
}

}  // namespace
}  // namespace velmo::platform
