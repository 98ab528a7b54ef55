#pragma once
// Scrolls its renderer's own texture along u with the game clock; holds still
// while the game is paused.

#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace velmo {

class OffsetTexture : public platform::ComponentOf<OffsetTexture> {
 public:
  float speed = 1;  // cycles per second

  void OnSetUp() override;
  void OnFrame() override;
  // The scroll is only ever drawn.
  bool FrameHooksOnlyWhenDrawn() const override { return true; }

 private:
  // Its material() is this renderer's own copy, made on first use.
  platform::Ref<platform::MeshRenderer> mat;
};

}  // namespace velmo
