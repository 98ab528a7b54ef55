#pragma once
// Shared helpers: the only place where cash (whole cents) becomes text, time
// as minutes and seconds, one-component changes of a transform or a colour,
// random nudges, and an in-place shuffle.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CurrentEngine.h"
#include "platform/math/Vec.h"
#include "platform/random/Random.h"
#include "platform/scene/Transform.h"

namespace velmo {

class Extentions {
 public:
  // "$" whole "." two-digit cents: 7 -> "$0.07", 980 -> "$9.80"; a negative
  // amount keeps its sign in front: -7 -> "-$0.07".
  static std::string ToCashString(int32_t cents);
  // Dollars with exactly two decimals and a point: 980 -> "9.80".
  static std::string ToFloatString(int32_t cents);
  // "MM:SS", with more minute digits past 99 minutes: 125 -> "02:05".
  static std::string ToTimeString(int32_t seconds);

  static void SetX(platform::Transform& t, float x);
  static void SetY(platform::Transform& t, float y);
  static void SetZ(platform::Transform& t, float z);
  static void SetPosition2D(platform::Transform& t, platform::Vec3 target);
  static void SetLocalX(platform::Transform& t, float x);
  static void SetLocalY(platform::Transform& t, float y);
  static void SetLocalZ(platform::Transform& t, float z);
  static void MoveLocalX(platform::Transform& t, float delta);
  static void MoveLocalY(platform::Transform& t, float delta);
  static void MoveLocalZ(platform::Transform& t, float delta);
  static void MoveLocalXYZ(platform::Transform& t, float dx, float dy, float dz);
  static void SetLocalScaleX(platform::Transform& t, float x);
  static void SetLocalScaleY(platform::Transform& t, float y);
  static void SetLocalScaleZ(platform::Transform& t, float z);

  // Any graphic with a colour of r, g, b, a members read by color() and written by color(value).
  template <class Graphic>
  static void SetColorAlpha(Graphic& graphic, float a) {
    auto colour = graphic.color();
    colour.a = a;
    graphic.color(colour);
  }

  // Turns about z only, so that the object's up side faces the target in the x-y plane.
  static void LookAt2D(platform::Transform& t, platform::Vec3 target, float angle = 0);
  static void LookAt2D(platform::Transform& t, const platform::Transform& target, float angle = 0);

  // number plus a draw of the engine's random source in [-delta, +delta].
  static float Delta(float number, float delta);
  // number plus a draw in [-(number * percent), +(number * percent)].
  static float DeltaPercent(float number, float percent);

  // In place, the last item settled first. With a seed the order depends on
  // the seed alone; without one it draws from the engine's random source, so
  // a seeded run replays. Fewer than two items: nothing is drawn.
  template <class T>
  static void Shuffle(std::vector<T>& list, std::optional<int> seed = std::nullopt) {
    if (list.size() < 2) return;
    if (seed) {
      platform::Random own(static_cast<uint64_t>(static_cast<uint32_t>(*seed)));
      ShuffleWith(list, own);
    } else {
      ShuffleWith(list, CurrentEngine().random());
    }
  }

 private:
  template <class T>
  static void ShuffleWith(std::vector<T>& list, platform::Random& random) {
    for (size_t n = list.size(); n >= 2; --n) {
      const auto k = static_cast<size_t>(random.Range(0, static_cast<int>(n)));
      std::swap(list[k], list[n - 1]);
    }
  }
};

}  // namespace velmo
