/*
 * Runs one scene twice, each time in an engine of its own, and compares the recorded poses without
 * tolerance. The frame number is the sole input to RunCourse, so a difference must come from the
 * simulation or from state that outlives an engine.
 */
#include <vector>

#include "PhysicsFixture.h"

namespace velmo::platform::testing {
namespace {

struct Pose {
  Vec3 position;
  Quat rotation;
  bool operator==(const Pose&) const = default;
};

// A slope of pieces, a steered ball and a swinging kinematic trap, run for five
// seconds; every pose of every frame is recorded.
std::vector<Pose> RunCourse() {
  Engine engine;
  Scene& scene = engine.scene();
  const Quat tilt = Quat::Euler(10, 0, 0);
  for (int i = 0; i < 6; ++i) {
    Object& piece = scene.CreateObject("Piece");
    // Sinking the centre by half the thickness puts the top faces in one tilted plane through the
    // origin; centres at 5, 15, 25 along it make the 10 long pieces meet flush at 10, 20 and so
    // on.
    piece.transform().SetPositionAndRotation(tilt * Vec3{0, -0.5f, 5.0f + 10.0f * static_cast<float>(i)}, tilt);
    auto& box = piece.AddComponent<BoxCollider>();
    box.size({6, 1, 10});
    box.smoothSeams(true);
  }
  Object& ball = scene.CreateObject("Ball");
  ball.transform().position({0, 0.6f, 1});
  ball.AddComponent<SphereCollider>();
  Rigidbody& rb = ball.AddComponent<Rigidbody>();
  Object& trap = scene.CreateObject("Trap");
  trap.transform().position(tilt * Vec3{0, 0.5f, 20});
  trap.AddComponent<BoxCollider>().size({1, 1, 1});
  Rigidbody& mover = trap.AddComponent<Rigidbody>();
  mover.isKinematic(true);

  std::vector<Pose> poses;
  for (int frame = 0; frame < 300; ++frame) {
    // Pushes right in frames 0 to 44, left in 45 to 89, and right again from 90.
    rb.AddForce({frame % 90 < 45 ? 3.0f : -3.0f, 0, 0});
    mover.MovePosition(tilt * Vec3{std::sin(static_cast<float>(frame) * 0.1f) * 2, 0.5f, 20});
    engine.RunFrame();
    // Ball first, then trap: record 2n is the ball in frame n and 2n + 1 the trap.
    poses.push_back({ball.transform().position(), ball.transform().rotation()});
    poses.push_back({trap.transform().position(), trap.transform().rotation()});
  }
  return poses;
}

TEST(ReplayTest, SameStepsGiveTheSamePosesBitForBit) {
  const std::vector<Pose> first = RunCourse();
  const std::vector<Pose> second = RunCourse();
  ASSERT_EQ(first.size(), second.size());
  for (size_t i = 0; i < first.size(); ++i) ASSERT_EQ(first[i], second[i]) << "first difference at record " << i;
  // Record 598 is the ball's last pose. It started at z = 1; had it stayed there, equal runs would
  // prove little.
  EXPECT_GT(first[first.size() - 2].position.z, 10.0f) << "the ball rolled down the course";
}

}  // namespace
}  // namespace velmo::platform::testing
