/*
 * Turns cents and seconds into text, and edits transforms by reading a vector, changing the wanted
 * components and writing the whole vector back. Text is built with std::to_chars, so the user's
 * locale never alters it. The one-axis setters share Replaced, the one-axis moves go through
 * MoveLocalXYZ, and DeltaPercent goes through Delta, so a change to a shared helper reaches all
 * its callers. Nothing is kept between calls.
 */
#include "core/Extentions.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace velmo {
namespace {

// std::atan2 answers in radians, while LookAt2D does its sums in degrees.
constexpr float kDegreesPerRadian = 57.29578f;

// Appends value (0 or more) with at least `digits` decimal digits, zero-padded.
void AppendPadded(std::string& text, int64_t value, int digits) {
  // An int64_t needs at most 20 characters, sign included, so the conversion cannot run out of
  // room.
  char buf[24];
  auto result = std::to_chars(buf, buf + sizeof buf, value);
  const auto length = static_cast<int>(result.ptr - buf);
  // Zeros go in before the number: 7 with two digits becomes "07", while 125 is written whole.
  if (length < digits) text.append(static_cast<size_t>(digits - length), '0');
  text.append(buf, result.ptr);
}

// Works on its own copy of v; the member pointer lets one function serve x, y and z.
platform::Vec3 Replaced(platform::Vec3 v, float platform::Vec3::*axis, float value) {
  v.*axis = value;
  return v;
}

}  // namespace

std::string Extentions::ToCashString(int32_t cents) {
  // Widened first, because the lowest int32_t has no positive counterpart in 32 bits.
  const int64_t magnitude = std::llabs(int64_t{cents});
  // The sign comes from cents, since magnitude has lost it: -750 gives "-$", then "7", "." and
  // "50".
  std::string text = cents < 0 ? "-$" : "$";
  AppendPadded(text, magnitude / 100, 1);
  text += '.';
  AppendPadded(text, magnitude % 100, 2);
  return text;
}

std::string Extentions::ToFloatString(int32_t cents) {
  const float dollars = static_cast<float>(cents) / 100.0f;
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, dollars, std::chars_format::fixed, 2);
  return std::string(buf, result.ptr);
}

std::string Extentions::ToTimeString(int32_t seconds) {
  // Dividing the magnitude keeps both parts free of a sign: -65 gives "-", then "01", ":" and
  // "05".
  const int64_t magnitude = std::llabs(int64_t{seconds});
  std::string text = seconds < 0 ? "-" : "";
  AppendPadded(text, magnitude / 60, 2);
  text += ':';
  AppendPadded(text, magnitude % 60, 2);
  return text;
}

void Extentions::SetX(platform::Transform& t, float x) { t.position(Replaced(t.position(), &platform::Vec3::x, x)); }
void Extentions::SetY(platform::Transform& t, float y) { t.position(Replaced(t.position(), &platform::Vec3::y, y)); }
void Extentions::SetZ(platform::Transform& t, float z) { t.position(Replaced(t.position(), &platform::Vec3::z, z)); }
void Extentions::SetPosition2D(platform::Transform& t, platform::Vec3 target) {
  t.position({target.x, target.y, t.position().z});
}

void Extentions::SetLocalX(platform::Transform& t, float x) {
  t.localPosition(Replaced(t.localPosition(), &platform::Vec3::x, x));
}
void Extentions::SetLocalY(platform::Transform& t, float y) {
  t.localPosition(Replaced(t.localPosition(), &platform::Vec3::y, y));
}
void Extentions::SetLocalZ(platform::Transform& t, float z) {
  t.localPosition(Replaced(t.localPosition(), &platform::Vec3::z, z));
}
void Extentions::MoveLocalX(platform::Transform& t, float delta) { MoveLocalXYZ(t, delta, 0, 0); }
void Extentions::MoveLocalY(platform::Transform& t, float delta) { MoveLocalXYZ(t, 0, delta, 0); }
void Extentions::MoveLocalZ(platform::Transform& t, float delta) { MoveLocalXYZ(t, 0, 0, delta); }
void Extentions::MoveLocalXYZ(platform::Transform& t, float dx, float dy, float dz) {
  t.localPosition(t.localPosition() + platform::Vec3{dx, dy, dz});
}

void Extentions::SetLocalScaleX(platform::Transform& t, float x) {
  t.localScale(Replaced(t.localScale(), &platform::Vec3::x, x));
}
void Extentions::SetLocalScaleY(platform::Transform& t, float y) {
  t.localScale(Replaced(t.localScale(), &platform::Vec3::y, y));
}
void Extentions::SetLocalScaleZ(platform::Transform& t, float z) {
  t.localScale(Replaced(t.localScale(), &platform::Vec3::z, z));
}

void Extentions::LookAt2D(platform::Transform& t, platform::Vec3 target, float angle) {
  const platform::Vec3 d = target - t.position();
  // The angle is measured from +x but the up side points along +y, hence the 90 taken off: a
  // target straight above gives 90 - 90 = 0, one to the right gives -90. A target at the same x
  // and y counts as lying to the right.
  const float degrees = std::atan2(d.y, d.x) * kDegreesPerRadian + angle - 90.0f;
  t.rotation(platform::Quat::Euler(0, 0, degrees));
}

void Extentions::LookAt2D(platform::Transform& t, const platform::Transform& target, float angle) {
  LookAt2D(t, target.position(), angle);
}

float Extentions::Delta(float number, float delta) {
  return number + CurrentEngine().random().Range(-delta, delta);
}

// percent is a fraction, not a number out of 100: 200 with 0.1 lands between 180 and 220.
float Extentions::DeltaPercent(float number, float percent) { return Delta(number, number * percent); }

}  // namespace velmo
