#pragma once
// Anything in the scene that wears the picked ball skin (the ball, the start
// screen's preview): told to take it again when the shop picks another one.
// It reads PlayerData::ballPickedID; an identifier that names no skin of its
// list counts as skin 0.

#include <cstddef>
#include <cstdint>

namespace velmo {

class BallSkinUser {
 public:
  virtual ~BallSkinUser() = default;
  virtual void SetBallSkin() = 0;

  // The skin a stored identifier names among `count` skins: 0 for one outside them.
  static size_t SkinIndex(int32_t id, size_t count) {
    return id >= 0 && static_cast<size_t>(id) < count ? static_cast<size_t>(id) : 0;
  }
};

}  // namespace velmo
