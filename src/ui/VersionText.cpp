/*
 * Builds the line from GameStateData's name and code; an object without a label is left alone.
 */
#include "ui/VersionText.h"

#include "core/GameStateData.h"
#include "platform/scene/Object.h"

namespace velmo {

void VersionText::OnSetUp() {
  if (auto* label = object().GetComponent<platform::Label>())
    label->text = "VERSION " + GameStateData::VersionName() + " (" + GameStateData::VersionCode() + ")";
}

}  // namespace velmo
