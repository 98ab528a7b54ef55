/*
 * Checks that the camera's ways of relating the screen to the world agree: rays cast through
 * pixels, world points turned back into pixels, and the view and projection matrices. Pixels start
 * at the top left with y downwards, while the camera looks along +z with y upwards, so the
 * vertical direction flips between the two. Expected directions come from the tangent of half the
 * field of view and the shape of the viewport. The last tests cover the viewport's size rules and
 * which camera counts as the main one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/scene/Camera.h"

namespace velmo::platform {
namespace {

class CameraTest : public ::testing::Test {
 protected:
  Engine engine;
  // Puts the camera into the engine's current scene. Every one gets the same name, so tests tell
  // cameras apart by the returned reference.
  Camera& MakeCamera(Vec3 position, Quat rotation) {
    Object& o = engine.scene().CreateObject("Camera");
    o.transform().SetPositionAndRotation(position, rotation);
    return o.AddComponent<Camera>();
  }
  // Clip-space position of a world point through the camera's two matrices.
  static void Project(const Camera& cam, Vec3 p, float clip[4]) {
    float view[16], proj[16], eye[4];
    cam.ViewMatrix(view);
    cam.ProjectionMatrix(proj);
    const float world[4] = {p.x, p.y, p.z, 1};
    for (int r = 0; r < 4; ++r) {
      eye[r] = 0;
      // The matrices are stored column by column, so row r of column c is at c * 4 + r. Swapping
      // the two would transpose the matrix.
      for (int c = 0; c < 4; ++c) eye[r] += view[c * 4 + r] * world[c];
    }
    for (int r = 0; r < 4; ++r) {
      clip[r] = 0;
      for (int c = 0; c < 4; ++c) clip[r] += proj[c * 4 + r] * eye[c];
    }
  }
};

TEST_F(CameraTest, RaysThroughTheCanvasFollowTheFieldOfView) {
  Camera& cam = MakeCamera({0, 0, 0}, {});
  // Half of 90 degrees has a tangent of 1, so the top edge lies at exactly {0, 1, 1} and the right
  // edge at x = 1080 / 1920 = 0.5625.
  cam.fieldOfView = 90;
  const float aspect = 1080.0f / 1920.0f;
  struct Case {
    Vec2 pixel;
    Vec3 direction;  // before normalising
  } cases[] = {
      {{540, 960}, {0, 0, 1}},
      {{540, 0}, {0, 1, 1}},           // top edge: up by half the vertical angle
      {{540, 1920}, {0, -1, 1}},
      {{1080, 960}, {aspect, 0, 1}},   // right edge: narrower by the aspect
      {{0, 1920}, {-aspect, -1, 1}},
  };
  for (const Case& c : cases) {
    const Ray ray = cam.ScreenPointToRay(c.pixel);
    const Vec3 want = c.direction.Normalized();
    EXPECT_NEAR(ray.direction.x, want.x, 1e-5f);
    EXPECT_NEAR(ray.direction.y, want.y, 1e-5f);
    EXPECT_NEAR(ray.direction.z, want.z, 1e-5f);
    // The camera sits at the origin facing +z, so this dot product is the depth at which the ray
    // starts.
    EXPECT_NEAR(Dot(ray.origin, Vec3::Forward()), cam.nearClipPlane, 1e-5f) << "starts on the near plane";
  }
}

// A camera that has cast rays and then changes its field of view or viewport
// casts the rays of a camera made with the new ones from the start.
TEST_F(CameraTest, RaysFollowAFieldOfViewOrViewportChangedAfterEarlierRays) {
  struct Case {
    const char* what;
    float fieldOfView;
    Vec2 viewport;
  } cases[] = {
      {"wider field of view", 90, {1080, 1920}},
      {"taller viewport", 60, {1080, 2400}},
      {"wider viewport", 60, {1920, 1080}},
  };
  // Off centre on purpose: the ray through the middle of the view is the same for any field of
  // view.
  const Vec2 pixel{200, 300};
  for (const Case& c : cases) {
    Camera& used = MakeCamera({1, 2, 3}, Quat::Euler({10, 20, 0}));
    (void)used.ScreenPointToRay(pixel);
    (void)used.WorldToScreenPoint({0, 0, 50});
    // Changed only after the first ray and projection, so a value kept from the old settings would
    // make this camera differ from the fresh one. The comparison is exact because both cameras
    // should do the same arithmetic.
    used.fieldOfView = c.fieldOfView;
    used.viewportSize(c.viewport);
    Camera& fresh = MakeCamera({1, 2, 3}, Quat::Euler({10, 20, 0}));
    fresh.fieldOfView = c.fieldOfView;
    fresh.viewportSize(c.viewport);
    const Ray a = used.ScreenPointToRay(pixel), b = fresh.ScreenPointToRay(pixel);
    EXPECT_EQ(a.direction, b.direction) << c.what;
    EXPECT_EQ(a.origin, b.origin) << c.what;
    EXPECT_EQ(used.WorldToScreenPoint({0, 0, 50}), fresh.WorldToScreenPoint({0, 0, 50})) << c.what;
  }
}

// A view taller than 9:16 keeps the 9:16 view's width and sees further up and
// down: the canvas's edges stay where they were, its top and bottom move out.
TEST_F(CameraTest, ATallerViewKeepsTheWidthAndSeesFurtherUpAndDown) {
  Camera& cam = MakeCamera({0, 0, 0}, {});
  cam.fieldOfView = 90;
  const float aspect = 1080.0f / 1920.0f;
  cam.viewportSize({1080, 2400});
  // 1.25: the top edge moves from 1 to 1.25 while the right edge stays at 0.5625. The middle row
  // is now 1200.
  const float taller = 2400.0f / 1920.0f;
  struct Case {
    Vec2 pixel;
    Vec3 direction;  // before normalising
  } cases[] = {
      {{1080, 1200}, {aspect, 0, 1}},  // right edge, as at 9:16
      {{540, 0}, {0, taller, 1}},
      {{0, 2400}, {-aspect, -taller, 1}},
  };
  for (const Case& c : cases) {
    const Vec3 got = cam.ScreenPointToRay(c.pixel).direction;
    const Vec3 want = c.direction.Normalized();
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    // The way back has to use the same widened view, or the point would land on a different pixel.
    const Vec3 back = cam.WorldToScreenPoint(c.direction * 10);
    EXPECT_NEAR(back.x, c.pixel.x, 0.05f);
    EXPECT_NEAR(back.y, c.pixel.y, 0.05f);
  }
}

TEST_F(CameraTest, ScreenPointsAndMatricesAgreeForATurnedCamera) {
  Camera& cam = MakeCamera({2, 5, -8}, Quat::Euler(20, -15, 0));
  const Vec2 pixels[] = {{100, 200}, {540, 960}, {1000, 1800}, {30, 1700}};
  for (Vec2 pixel : pixels) {
    const Ray ray = cam.ScreenPointToRay(pixel);
    // The distance along the ray is arbitrary, since every point on it must project to the same
    // pixel.
    const Vec3 point = ray.origin + ray.direction * 37;
    const Vec3 back = cam.WorldToScreenPoint(point);
    EXPECT_NEAR(back.x, pixel.x, 0.05f);
    EXPECT_NEAR(back.y, pixel.y, 0.05f);
    EXPECT_GT(back.z, 0) << "in front of the camera";

    float clip[4];
    Project(cam, point, clip);
    // Maps -1..1 to 0..1080 across. The next check turns y over, so clip y = 1 is pixel row 0 and
    // clip y = -1 is row 1920.
    EXPECT_NEAR((clip[0] / clip[3] + 1) * 0.5f * 1080, pixel.x, 0.05f);
    EXPECT_NEAR((1 - clip[1] / clip[3]) * 0.5f * 1920, pixel.y, 0.05f);
    EXPECT_GT(clip[2] / clip[3], -1);
    EXPECT_LT(clip[2] / clip[3], 1);
  }
}

TEST_F(CameraTest, DepthRunsFromMinusOneAtNearToOneAtFar) {
  Camera& cam = MakeCamera({0, 0, 0}, {});
  float clip[4];
  Project(cam, {0, 0, cam.nearClipPlane}, clip);
  EXPECT_NEAR(clip[2] / clip[3], -1, 1e-5f);
  Project(cam, {0, 0, cam.farClipPlane}, clip);
  EXPECT_NEAR(clip[2] / clip[3], 1, 1e-4f);
  // The centre line cannot reveal a mirrored image, so this point is moved to the right.
  Project(cam, {3, 0, 10}, clip);
  EXPECT_GT(clip[0] / clip[3], 0) << "+x is to the right on screen: no mirroring";
}

TEST_F(CameraTest, ViewportSetsTheAspectAndRefusesEmptySizes) {
  Camera& cam = MakeCamera({0, 0, 0}, {});
  cam.viewportSize({1920, 1080});
  EXPECT_FLOAT_EQ(cam.aspect(), 1920.0f / 1080.0f);
  EXPECT_THROW(cam.viewportSize({0, 100}), std::invalid_argument);
  EXPECT_THROW(cam.viewportSize({100, -1}), std::invalid_argument);
  // Both refused sizes leave the earlier aspect in force.
  EXPECT_FLOAT_EQ(cam.aspect(), 1920.0f / 1080.0f);
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCamera) {
  // Main is looked up without an engine, so cameras of earlier tests must already be gone for this
  // to hold.
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera({}, {});
  Camera& second = MakeCamera({}, {});
  EXPECT_EQ(Camera::main(), &first);
  // The two cameras drop out by different routes, one through its inactive object and the other
  // through its disabled component. Either is enough.
  first.object().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  second.enabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace velmo::platform
