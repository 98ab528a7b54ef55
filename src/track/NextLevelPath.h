#pragma once
// On the level marker piece: shows the number of the level that begins there.

#include <memory>

#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SharedList.h"

namespace velmo {

class NextLevelPath : public platform::ComponentOf<NextLevelPath> {
 public:
  platform::Ref<platform::MeshRenderer> textMesh;
  // Entry k - 1 shows level k.
  platform::SharedList<std::shared_ptr<const platform::Texture>> levelTxts;

  // level >= 1; this marker's own material takes the level's texture.
  void Init(int level);
};

}  // namespace velmo
