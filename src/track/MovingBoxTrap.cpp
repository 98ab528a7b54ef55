/*
 * Keeps a working position in oriPos, moves one coordinate of it each frame and writes the whole
 * vector back to the transform. The transform is read just once, in OnSetUp, so a later move of
 * the object by other code is overwritten on the next frame.
 */
#include "track/MovingBoxTrap.h"

#include <string>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo {

void MovingBoxTrap::OnSetUp() {
  if (posPointA > posPointB) {
    engine().log().Error(Describe() + ": posPointA (" + std::to_string(posPointA) + ") is above posPointB (" +
                         std::to_string(posPointB) + "); the trap stays where it was placed");
    enabled(false);
    return;
  }
  oriPos = ReadPosition();
  // A start above posPointB still joins the slide: the first upward step flips move2A.
  if (float* c = AxisCoordinate()) *c = engine().random().Range(randomAxisMin, randomAxisMax);
  WritePosition();
}

void MovingBoxTrap::OnFrame() {
  if (float* c = AxisCoordinate()) {
    const float step = engine().clock().deltaTime() * movingSpeed;
    if (move2A) {
      *c -= step;
      // The turn comes after the bound is passed, with no clamp: from 1.02 a step of 0.05 gives
      // 0.97, below a posPointA of 1; that is written, and the next frame moves up.
      if (*c < posPointA) move2A = false;
    } else {
      *c += step;
      if (*c > posPointB) move2A = true;
    }
  }
  WritePosition();
}

float* MovingBoxTrap::AxisCoordinate() {
  switch (axis) {
    case AXIS::X: return &oriPos.x;
    case AXIS::Y: return &oriPos.y;
    case AXIS::Z: return &oriPos.z;
  }
  return nullptr;
}

platform::Vec3 MovingBoxTrap::ReadPosition() const {
  const platform::Transform& t = object().transform();
  return space == Space::Self ? t.localPosition() : t.position();
}

void MovingBoxTrap::WritePosition() {
  platform::Transform& t = object().transform();
  if (space == Space::Self)
    t.localPosition(oriPos);
  else
    t.position(oriPos);
}

}  // namespace velmo
