#pragma once
// Anything in the scene that wears the picked ball skin (the ball, the start
// screen's preview): told to take it again when the shop picks another one.
// It reads PlayerData::ballPickedID; an identifier that names no skin of its
// list counts as skin 0.

namespace velmo {

class BallSkinUser {
 public:
  virtual ~BallSkinUser() = default;
  virtual void SetBallSkin() = 0;
};

}  // namespace velmo
