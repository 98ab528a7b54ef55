#pragma once
// A box sliding back and forth along one axis between two turning points,
// from a random start coordinate, for as long as it exists (pause included).

#include "platform/math/Vec.h"
#include "platform/scene/Component.h"

namespace velmo {

enum class Space { World = 0, Self = 1 };

class MovingBoxTrap final : public platform::ComponentOf<MovingBoxTrap> {
 public:
  enum class AXIS { X = 0, Y = 1, Z = 2 };

  float posPointA = 1;
  float posPointB = 4;
  float randomAxisMin = 0;
  float randomAxisMax = 0;
  bool move2A = false;
  float movingSpeed = 3;
  AXIS axis = AXIS::Z;
  Space space = Space::Self;

  void OnSetUp() override;
  void OnFrame() override;

 private:
  // The coordinate of oriPos on `axis`; null for an axis outside X, Y, Z.
  float* AxisCoordinate();
  platform::Vec3 ReadPosition() const;
  void WritePosition();

  platform::Vec3 oriPos{};
};

}  // namespace velmo
