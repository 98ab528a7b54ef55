#pragma once
// The one persistent master object of the process: GameManager copies its
// template on the first scene load, and the copy keeps itself across loads.

#include "platform/scene/Component.h"

namespace velmo {

class GameMaster : public platform::ComponentOf<GameMaster> {
 public:
  void OnSetUp() override;
};

}  // namespace velmo
