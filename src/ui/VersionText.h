#pragma once
// Writes "VERSION <name> (<code>)" into the label on its own object, once, at set-up.

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/widgets/Graphics.h"

namespace velmo {

class VersionText : public platform::ComponentOf<VersionText> {
 public:
  // Kept as a scene value; the line goes to the label on this object.
  platform::Ref<platform::Label> versionText;

  void OnSetUp() override;
};

}  // namespace velmo
