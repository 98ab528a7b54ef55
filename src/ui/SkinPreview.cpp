/*
 * SetBallSkin chooses the material and Pose writes the rotation from turn_, both onto the object's
 * MeshImage. OnEnable runs the two together, while each frame only updates the angle and the pose.
 */
#include "ui/SkinPreview.h"

#include <cmath>

#include "core/PlayerData.h"
#include "platform/app/Engine.h"
#include "platform/scene/Object.h"
#include "platform/widgets/Graphics.h"

namespace velmo {

void SkinPreview::SetBallSkin() {
  if (skins.empty()) return;
  shown_ = SkinIndex(fixedSkin >= 0 ? fixedSkin : PlayerData::ballPickedID(), skins.size());
  if (auto* model = object().GetComponent<platform::MeshImage>()) model->material = skins[shown_];
}

void SkinPreview::OnEnable() {
  SetBallSkin();
  Pose();
}

void SkinPreview::OnFrame() {
  // At 45 degrees a second a full turn takes 8 seconds; fmod wraps the angle, so the float does
  // not grow and lose precision.
  if (PlayerData::reducedMotion())
    turn_ = kRestDegrees;
  else
    turn_ = std::fmod(turn_ + kTurnDegreesPerSecond * engine().clock().deltaTime(), 360.0f);
  Pose();
}

void SkinPreview::Pose() {
  if (auto* model = object().GetComponent<platform::MeshImage>())
    model->rotation = platform::Quat::AngleAxis(kTiltDegrees, platform::Vec3{1, 0, 0}) *
                      platform::Quat::AngleAxis(turn_, platform::Vec3::Up());
}

}  // namespace velmo
