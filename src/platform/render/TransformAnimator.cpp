/*
 * Plays one clip at a time by writing the local transform as rest pose plus sampled offset.
 * SetTrigger records the rest pose, Advance moves the time and StopAnimation restores the pose.
 * Because Apply starts from the stored rest pose, offsets do not pile up, and other changes to the
 * local transform are overwritten during play.
 */
#include "platform/render/TransformAnimator.h"

#include <cmath>
#include <stdexcept>

#include "platform/app/Engine.h"
#include "platform/scene/Object.h"

namespace velmo::platform {

// Times outside the keys hold the first or last key. Between keys at 1 and 3, t = 1.5 gives u =
// 0.25.
TransformKey SampleClip(const TransformClip& clip, float t) {
  if (clip.keys.empty()) return {};
  if (t <= clip.keys.front().time) return clip.keys.front();
  for (size_t i = 1; i < clip.keys.size(); ++i) {
    const TransformKey& a = clip.keys[i - 1];
    const TransformKey& b = clip.keys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      float u = span > 0 ? (t - a.time) / span : 1;
      return {t, Lerp(a.position, b.position, u), Lerp(a.euler, b.euler, u), Lerp(a.scale, b.scale, u)};
    }
  }
  return clip.keys.back();
}

void TransformAnimator::SetTrigger(std::string_view name) {
  for (size_t i = 0; i < clips.size(); ++i) {
    if (clips[i].name != name) continue;
    // During play the transform already includes an offset, so a restart keeps the earlier rest
    // pose.
    if (!isPlaying()) {
      restPosition_ = transform().localPosition();
      restRotation_ = transform().localRotation();
      restScale_ = transform().localScale();
    }
    playing_ = static_cast<int>(i);
    time_ = 0;
    Apply(SampleClip(clips[i], 0));
    return;
  }
  throw std::invalid_argument("no animation clip for trigger \"" + std::string(name) + "\" on " + Describe());
}

void TransformAnimator::StopAnimation() {
  if (!isPlaying()) return;
  playing_ = -1;
  Apply({});
}

void TransformAnimator::Advance(float dt) {
  if (!isPlaying()) return;
  const TransformClip& clip = clips[playing_];
  float end = clip.keys.empty() ? 0 : clip.keys.back().time;
  time_ += dt;
  if (time_ >= end) {
    // A clip with no length stops even when looping, since fmod by zero gives NaN.
    if (!clip.loop || end <= 0) {
      StopAnimation();
      return;
    }
    time_ = std::fmod(time_, end);
  }
  Apply(SampleClip(clip, time_));
}

void TransformAnimator::OnFrame() { Advance(engine().clock().deltaTime()); }

void TransformAnimator::Apply(const TransformKey& offset) {
  transform().localPosition(restPosition_ + offset.position);
  transform().localRotation(restRotation_ * Quat::Euler(offset.euler));
  transform().localScale(Scale(restScale_, offset.scale));
}

}  // namespace velmo::platform
