#include "ui/SkinPreview.h"

#include "core/PlayerData.h"
#include "platform/scene/Object.h"
#include "platform/widgets/Graphics.h"

namespace velmo {

void SkinPreview::SetBallSkin() {
  if (skins.empty()) return;
  shown_ = SkinIndex(fixedSkin >= 0 ? fixedSkin : PlayerData::ballPickedID(), skins.size());
  if (auto* image = object().GetComponent<platform::Image>()) image->color = skins[shown_].body;
  // The stripe is the first child's image, when the preview has one.
  for (platform::Object* child : object().children())
    if (auto* stripe = child->GetComponent<platform::Image>()) {
      stripe->color = skins[shown_].stripe;
      break;
    }
}

}  // namespace velmo
